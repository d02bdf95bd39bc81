#pragma once
// "Yeni", read all and write all, free of widgets: they report through a TransferHost and read the cancel
// flag of the exchange.
#include "config/configuration.h"
#include "configfile/incompletemark.h"
#include "protocol/device.h"
#include "transfer/host.h"

#include <QSet>

namespace zn {

struct TransferContext {
    Configuration& config;
    Device& device;
    TransferHost& host;
    bool tenPhones;          // the ten-phone option: phones 7 to 10 are moved only while it is on
    QString defaultPassword; // for the reset that starts a read
};

// The settings and table cells a whole read or write moves (parameter 11 and the store not counted).
int parametersMoved(const Configuration& config, bool tenPhones);

// Every setting and cell a read walks, in its order, parameter 11 (no setting) after the device settings.
QList<TransferItem> readItems(const Configuration& config, bool tenPhones);

// "Yeni": resets the configuration with its status texts and progress.
void runYeni(Configuration& config, const QString& defaultPassword, TransferHost& host, TerminalLog& log);

struct ReadResult {
    int failures = 0; // reads that gave no usable value (their failure values were stored)
    bool cancelled = false;
    int read = 0;      // reads that gave a usable value
    int total = 0;     // the reads a whole walk makes (parameter 11 included)
    QList<int> unread; // the parameters that gave no usable value or were not reached, ascending
    // The mark a file saved from this read carries; nothing for a whole read.
    std::optional<IncompleteMark> mark() const;
};
// "Oku": resets the configuration, then reads every parameter of the map into it. A cancelled read leaves
// the progress where it stopped; a read that walked to the end fills it.
ReadResult readAll(TransferContext& ctx);

// A written value that the unit, read back, does not hold as it was sent.
struct Mismatch {
    TransferItem item;
    QString expected; // what the unit should hold (after its character filter); masked for a password
    QString found;    // what it gave back, or "[HATA]" when the read failed; masked for a password
};

struct WriteResult {
    int failures = 0; // writes the unit did not acknowledge
    bool storeFailed = false;
    bool cancelled = false;
    QString message;            // the final status text
    int written = 0;            // parameters sent (the store not counted)
    int total = 0;              // the parameters the whole walk sends (the store not counted)
    bool verified = false;      // verify was asked for and every written value read back as sent
    bool storeSkipped = false;  // verify found mismatches: the store was not sent
    QList<Mismatch> mismatches; // after the retry
};

struct WriteOptions {
    // Only these parameters are written, in map order; every one when not given.
    const QSet<int>* only = nullptr;
    // Reads every written parameter back before the store; a mismatch is written and read once more, and
    // the store is sent only when all match.
    bool verify = false;
};

// "Yaz": writes every parameter of the map, then asks the unit to store them in its EEPROM.
WriteResult writeAll(TransferContext& ctx);
// The same walk with options: only some parameters, and a verification before the store.
WriteResult writeAll(TransferContext& ctx, const WriteOptions& options);

inline const QString kSeparatorLine = QString(80, u'*');
// Status texts, marked for translation and shown in the user's language (toString()); the QStrings are their
// Turkish sources.
inline constexpr Text kVerifyStatusText = QT_TRANSLATE_NOOP("zn580", "Yazılanlar doğrulanıyor");
inline constexpr Text kDoneText = QT_TRANSLATE_NOOP("zn580", "İşlem Tamamlandı");
inline const QString kVerifyStatus = kVerifyStatusText.source();
inline const QString kDone = kDoneText.source();

} // namespace zn
