#pragma once
// "Yeni", read all and write all, free of widgets: they report through a TransferHost and read the cancel
// flag of the exchange.
#include "config/configuration.h"
#include "protocol/device.h"
#include "transfer/host.h"

namespace zn {

struct TransferContext {
    Configuration& config;
    Device& device;
    TransferHost& host;
    bool tenPhones;          // the ten-phone option: phones 7 to 10 are moved only while it is on
    QString defaultPassword; // for the reset that starts a read
};

// "Yeni": resets the configuration with its status texts and progress.
void runYeni(Configuration& config, const QString& defaultPassword, TransferHost& host, TerminalLog& log);

struct ReadResult {
    int failures = 0; // reads that gave no usable value (their failure values were stored)
    bool cancelled = false;
};
// "Oku": resets the configuration, then reads every parameter of the map into it.
ReadResult readAll(TransferContext& ctx);

struct WriteResult {
    int failures = 0; // writes the unit did not acknowledge
    bool storeFailed = false;
    bool cancelled = false;
    QString message; // the final status text
};
// "Yaz": writes every parameter of the map, then asks the unit to store them in its EEPROM.
WriteResult writeAll(TransferContext& ctx);

inline const QString kSeparatorLine = QString(80, u'*');
inline const QString kDone = QStringLiteral("İşlem Tamamlandı");

} // namespace zn
