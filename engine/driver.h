#pragma once
// The root of the engine's driver models: one object per engine call, one
// operation per action word, each answering with a three-valued result.

enum : int { ACTION_FAILED = 0, ACTION_OK = 1, ACTION_UNSUPPORTED = 2 };

class CDriver {
public:
    CDriver() = default;
    CDriver(const CDriver&) = delete;
    CDriver& operator=(const CDriver&) = delete;
    virtual ~CDriver() = default;

    virtual bool Init() { return true; }
    virtual int Install() { return ACTION_UNSUPPORTED; }
    virtual int Uninstall() { return ACTION_UNSUPPORTED; }
    virtual int Enable() { return ACTION_UNSUPPORTED; }
    virtual int Disable() { return ACTION_UNSUPPORTED; }
    virtual int Create() { return ACTION_UNSUPPORTED; }
    virtual int Delete() { return ACTION_UNSUPPORTED; }
    virtual int Start() { return ACTION_UNSUPPORTED; }
    virtual int Stop() { return ACTION_UNSUPPORTED; }
    virtual int Update() { return ACTION_UNSUPPORTED; }
};
