#pragma once
// The unit's numbered parameters: which number and wire type carries each setting and table cell, and the
// order in which the read-all and write-all sequences walk them.
#include "config/schema.h"

namespace zn {

enum class WireType { Text, Integer, Real };

struct ScalarParam {
    int number;
    WireType type;
    Setting setting;
    bool
        tenPhonesOnly; // the setting's own fact (phones 7 to 10): moved only while the ten-phone option is on
};

struct FieldParam {
    int offset;
    int field; // index into the table's fields
    WireType type;
};

struct TransferGroup {
    Text readStatus; // the status texts shown while the group is read or written
    Text writeStatus;
    int step; // progress added after a scalar group, or after each row of a table group
    std::span<const ScalarParam> scalars; // empty for a table group
    Table table;                          // table groups only
    int base;
    int stride;
    std::span<const FieldParam> fields;
    bool isTable() const { return scalars.empty(); }
    int parameter(int rowId, const FieldParam& f) const { return base + stride * (rowId - 1) + f.offset; }
};

// The eleven groups in transfer order.
std::span<const TransferGroup> transferGroups();

// Read only, after the device settings; its value is only shown in the terminal log.
inline constexpr int kInfoParameter = 11;
// Write only, after the last group with the value 0: the unit stores its configuration in EEPROM.
inline constexpr int kEepromStoreParameter = 0;
// Whether a parameter carries a password (a secret setting): its value is masked in the terminal echo.
bool isPasswordParameter(int parameter);

// The progress bar's maximum during a transfer (the steps add up to 1295; the bar is filled at the end).
inline constexpr int kTransferProgressMax = 1390;

} // namespace zn
