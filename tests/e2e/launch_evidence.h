#pragma once
// What an installed driver leaves in the prefix, planted as the probe looks for
// it: a numbered INF copy naming the logger's hardware id, the driver file, the
// device enumeration key and, on 64-bit Windows, the driver-store folder. All of
// it is removed again when the object goes.
#include <windows.h>
#include <string>
#include <vector>

class PlantedEvidence {
public:
    // state 0 plants nothing, 1 everything, 2 the INF copy only.
    explicit PlantedEvidence(int state);
    ~PlantedEvidence();
    PlantedEvidence(const PlantedEvidence&) = delete;
    PlantedEvidence& operator=(const PlantedEvidence&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool File(const std::string& path, const std::string& content);
    bool Folder(const std::string& path);
    bool Key(const std::string& path);
    std::vector<std::string> m_files, m_folders, m_keys;
    bool m_ok = true;
};
