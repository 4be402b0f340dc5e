#pragma once
// Reading catalogue tables the way the program does: stop at the end record, text up to
// the first NUL.
#include <cstring>
#include <string>

#include "catalogue/catalogue.h"

inline std::string RecordText(const CatalogueRecord& record)
{
    return std::string(record.text, strnlen(record.text, sizeof record.text));
}

inline const CatalogueRecord* FindRecord(const CatalogueRecord* table, unsigned short id)
{
    for (; table->id != 0xFFFF; ++table) {
        if (table->id == id)
            return table;
    }
    return nullptr;
}
