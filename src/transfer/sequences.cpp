#include "transfer/sequences.h"

#include "config/defaults.h"
#include "config/parammap.h"
#include "config/values.h"
#include "protocol/replytext.h"

#include <QCoreApplication>

namespace zn {

void Bilgi(TransferHost& host, TerminalLog& log, const QString& text) {
    host.showStatus(text);
    log.append(text);
    host.processEvents();
}

void runYeni(Configuration& config, const QString& defaultPassword, TransferHost& host, TerminalLog& log) {
    host.setProgress(0, 100);
    Bilgi(host, log, QCoreApplication::translate("zn580", "Bekleyiniz"));
    host.processEvents();
    host.suspendTables(true);
    Yeni(config, defaultPassword);
    host.suspendTables(false);
    host.setProgress(100, 100);
    Bilgi(host, log, QCoreApplication::translate("zn580", "Tamam"));
    host.processEvents();
}

int parametersMoved(const Configuration& config, bool tenPhones) {
    int n = 0;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            n += tenPhones || !p.tenPhonesOnly;
        if (g.isTable()) n += config.rowCount(g.table) * int(g.fields.size());
    }
    return n;
}

QList<TransferItem> readItems(const Configuration& config, bool tenPhones) {
    QList<TransferItem> items;
    for (const TransferGroup& g : transferGroups()) {
        for (const ScalarParam& p : g.scalars)
            if (tenPhones || !p.tenPhonesOnly) items.append(TransferItem{p.number, p.setting});
        if (&g == &transferGroups().front()) items.append(TransferItem{kInfoParameter});
        if (!g.isTable()) continue;
        for (int row = 0; row < config.rowCount(g.table); ++row)
            for (const FieldParam& f : g.fields)
                items.append(TransferItem{g.parameter(config.rowId(g.table, row), f), Setting::None, g.table,
                                          row, f.field});
    }
    return items;
}

std::optional<IncompleteMark> ReadResult::mark() const {
    if (!cancelled && failures == 0 && unread.isEmpty()) return std::nullopt;
    return IncompleteMark{read, total, unread};
}

namespace {

// What the two sequences share: the start and end steps, the progress, and the walk over the eleven groups
// with the cancel flag tested before every exchange and at the head of every row.
class Walk {
  public:
    explicit Walk(TransferContext& c) : ctx(c), ex(c.device.exchange()) {}

    bool cancelled() const { return ex.Iptal(); }
    void status(const QString& text) { Bilgi(ctx.host, ex.log(), text); }

    void start() {
        ctx.host.setProgress(0, kTransferProgressMax);
        status(QString());
        ctx.host.processEvents();
        ctx.host.setReadWriteEnabled(false);
        ctx.host.setProgress(0, kTransferProgressMax);
        status(QCoreApplication::translate("zn580", "Lütfen Bekleyin"));
        ctx.host.processEvents();
        ctx.host.suspendTables(true);
    }

    // Gives each group its status text (statusOf picks the read or the write text), then the settings or
    // the cells to move, each unless cancelled; afterGroup runs once a scalar group's entries are done.
    template <typename StatusOf, typename OnScalar, typename OnCell, typename AfterGroup>
    void groups(StatusOf statusOf, OnScalar onScalar, OnCell onCell, AfterGroup afterGroup) {
        for (const TransferGroup& g : transferGroups()) {
            status(statusOf(g).toString());
            if (!g.isTable()) {
                for (const ScalarParam& p : g.scalars)
                    if ((ctx.tenPhones || !p.tenPhonesOnly) && !cancelled()) onScalar(p);
                afterGroup(g);
                advance(g.step);
                continue;
            }
            const Configuration& config = ctx.config;
            for (int row = 0; row < config.rowCount(g.table) && !cancelled(); ++row) {
                const int id = config.rowId(g.table, row);
                for (const FieldParam& f : g.fields)
                    if (!cancelled()) onCell(g, row, f, g.parameter(id, f));
                advance(g.step);
            }
        }
        ctx.host.suspendTables(false);
        // The bar is filled at the end of a whole walk; a broken one shows how far it got.
        if (!cancelled()) ctx.host.setProgress(kTransferProgressMax, kTransferProgressMax);
    }

    int total() const { return parametersMoved(ctx.config, ctx.tenPhones); }

    void end(const QString& message) {
        status(message);
        ctx.host.processEvents();
        if (ctx.host.PortAcik()) ctx.host.setReadWriteEnabled(true);
    }

    // The settings of the run: counted from zero, one for each read or sent.
    void countFrom(int total) {
        m_moved = 0;
        m_movedTotal = total;
        ctx.host.settingsMoved(0, total);
    }
    // An exchange that "İptal" broke off moved nothing: it is not counted.
    void moved() {
        if (!cancelled()) ctx.host.settingsMoved(++m_moved, m_movedTotal);
    }

    TransferContext& ctx;
    Exchange& ex;
    int read = 0; // reads that gave a usable value

  private:
    void advance(int step) {
        m_position += step;
        ctx.host.setProgress(m_position, kTransferProgressMax);
        ctx.host.processEvents();
    }
    int m_position = 0;
    int m_moved = 0, m_movedTotal = 0;
};

// The separator block around parameter 11, which is read only to show the unit's answer in the log.
void readInfoBlock(Walk& w) {
    TerminalLog& log = w.ex.log();
    log.append(QString());
    log.append(QString());
    log.append(kSeparatorLine);
    if (!w.cancelled()) {
        const int before = w.ctx.device.failures();
        w.ctx.device.CihazOkuStr(kInfoParameter);
        if (w.ctx.device.failures() != before)
            w.ctx.host.itemFailed({kInfoParameter});
        else
            ++w.read;
        w.moved();
    }
    log.append(kSeparatorLine);
    log.append(QString());
    log.append(QString());
}

} // namespace

ReadResult readAll(TransferContext& ctx) {
    Configuration& config = ctx.config;
    Device& dev = ctx.device;
    runYeni(config, ctx.defaultPassword, ctx.host, dev.exchange().log());
    dev.exchange().setIptal(false);
    dev.resetFailures();
    Walk w(ctx);
    w.start();
    w.countFrom(w.total() + 1); // the settings and the unit's information (parameter 11)
    int rejected = 0;
    // The parameters that gave a usable value, and what each was (to undo a value that turns out to have
    // been another parameter's); parameter 11 only shows in the log.
    QHash<int, std::pair<TransferItem, WireType>> taken;
    bool infoRead = false;
    w.groups([](const TransferGroup& g) { return g.readStatus; },
             [&](const ScalarParam& p) {
                 const int before = dev.failures();
                 if (p.type == WireType::Text)
                     config.setText(p.setting, dev.CihazOkuStr(p.number));
                 else
                     config.setInteger(p.setting, dev.CihazOkuInt(p.number)); // no setting travels as a real
                 if (dev.failures() != before) {
                     ctx.host.itemFailed({p.number, p.setting});
                 } else {
                     ++w.read;
                     taken.insert(p.number, {TransferItem{p.number, p.setting}, p.type});
                 }
                 w.moved();
             },
             [&](const TransferGroup& g, int row, const FieldParam& f, int n) {
                 const int before = dev.failures();
                 QVariant value;
                 switch (f.type) {
                 case WireType::Text:
                     value = dev.CihazOkuStr(n);
                     break;
                 case WireType::Integer:
                     value = dev.CihazOkuInt(n);
                     break;
                 case WireType::Real:
                     value = dev.CihazOkuFloat(n);
                     break;
                 }
                 // A number the field cannot hold (a 16-bit state beyond its range) leaves the cell as it
                 // was.
                 bool failed = dev.failures() != before;
                 if (!config.setCell(g.table, row, f.field, value).isEmpty()) {
                     ++rejected;
                     failed = true;
                 }
                 if (failed) {
                     ctx.host.itemFailed({n, Setting::None, g.table, row, f.field});
                 } else {
                     ++w.read;
                     taken.insert(n, {TransferItem{n, Setting::None, g.table, row, f.field}, f.type});
                 }
                 w.moved();
             },
             [&](const TransferGroup& g) {
                 if (&g != &transferGroups().front()) return;
                 const int before = w.read;
                 readInfoBlock(w);
                 infoRead = w.read != before;
             });
    // A reply taken before the unit's replies were known to name their parameter, and that named another:
    // its value is not this parameter's. It is failed as if no answer had come.
    int foreign = 0;
    for (const int n : dev.exchange().takeForeignReplies()) {
        if (!taken.contains(n)) continue;
        const auto [item, type] = taken.take(n);
        --w.read;
        ++foreign;
        const QVariant failed = type == WireType::Text      ? QVariant(kHataMarker)
                                : type == WireType::Integer ? QVariant(0)
                                                            : QVariant(0.0);
        if (item.setting != Setting::None) {
            if (type == WireType::Text)
                config.setText(item.setting, failed.toString());
            else
                config.setInteger(item.setting, 0);
        } else if (item.table != Table::Count) {
            (void)config.setCell(item.table, item.row, item.field, failed);
        }
        ctx.host.itemFailed(item);
    }
    w.end(kDoneText.toString());
    ReadResult r{dev.failures() + rejected + foreign, dev.exchange().Iptal(), w.read, w.total() + 1, {}};
    for (const TransferItem& item : readItems(config, ctx.tenPhones))
        if (item.parameter == kInfoParameter ? !infoRead : !taken.contains(item.parameter))
            r.unread.append(item.parameter);
    std::sort(r.unread.begin(), r.unread.end());
    return r;
}

namespace {

// One parameter of a write, as the walk took it.
struct Written {
    TransferItem item;
    WireType type;
};

QVariant heldValue(const Configuration& config, const TransferItem& item) {
    return item.setting != Setting::None ? config.value(item.setting)
                                         : config.cell(item.table, item.row, item.field);
}

// Sends one setting or cell with the operation of its wire type; returns the failure flag.
bool writeItem(Device& dev, const Configuration& config, const Written& w) {
    const QVariant v = heldValue(config, w.item);
    switch (w.type) {
    case WireType::Text:
        return dev.CihazYazStr(w.item.parameter, v.toString());
    case WireType::Integer:
        return dev.CihazYazInt(w.item.parameter, v.toInt());
    case WireType::Real:
        return dev.CihazYazFloat(w.item.parameter, v.toDouble());
    }
    return true;
}

// What the unit holds once the value has reached it: a text after its character filter, a number as sent,
// a real at the 15 digits it is sent with.
QString expectedText(const Configuration& config, const Written& w) {
    const QVariant v = heldValue(config, w.item);
    switch (w.type) {
    case WireType::Text:
        return FilterStr(v.toString());
    case WireType::Integer:
        return QString::number(v.toInt());
    case WireType::Real:
        return formatReal(v.toDouble(), u'.');
    }
    return {};
}

// The value the unit gives back, worded as expectedText words it; nothing when the read failed.
std::optional<QString> readBack(Device& dev, const Written& w) {
    const int before = dev.failures();
    QString text;
    switch (w.type) {
    case WireType::Text:
        text = dev.CihazOkuStr(w.item.parameter);
        break;
    case WireType::Integer:
        text = QString::number(dev.CihazOkuInt(w.item.parameter));
        break;
    case WireType::Real:
        text = formatReal(dev.CihazOkuFloat(w.item.parameter), u'.');
        break;
    }
    if (dev.failures() != before) return std::nullopt;
    return text;
}

// Reads every written value back; a mismatch is written and read once more. Returns what still differs.
QList<Mismatch> verifyWritten(Walk& w, const QList<Written>& written) {
    Device& dev = w.ctx.device;
    const Configuration& config = w.ctx.config;
    QList<Mismatch> out;
    w.status(kVerifyStatusText.toString());
    const int total = int(written.size());
    w.countFrom(total); // the verify counts again, over what was written
    for (int i = 0; i < total && !w.cancelled(); ++i) {
        const Written& item = written[i];
        const QString expected = expectedText(config, item);
        std::optional<QString> found = readBack(dev, item);
        if (found != expected && !w.cancelled()) {
            writeItem(dev, config, item);
            if (!w.cancelled()) found = readBack(dev, item);
        }
        if (found != expected) {
            const bool secret = isPasswordParameter(item.item.parameter);
            out.append({item.item, secret ? kSecretMask : expected,
                        secret ? kSecretMask : found.value_or(kHataMarker)});
        }
        w.ctx.host.setProgress(i + 1, total);
        w.ctx.host.settingsMoved(i + 1, total);
        w.ctx.host.processEvents();
    }
    w.ctx.host.setProgress(kTransferProgressMax, kTransferProgressMax);
    return out;
}

} // namespace

WriteResult writeAll(TransferContext& ctx) {
    return writeAll(ctx, WriteOptions{});
}

WriteResult writeAll(TransferContext& ctx, const WriteOptions& options) {
    const Configuration& config = ctx.config;
    Device& dev = ctx.device;
    dev.exchange().setIptal(false);
    Walk w(ctx);
    w.start();
    w.countFrom(options.only ? int(options.only->size()) : w.total());
    int failures = 0;
    QList<Written> written;
    auto send = [&](const Written& item) {
        if (options.only && !options.only->contains(item.item.parameter)) return;
        const bool failed = writeItem(dev, config, item);
        written.append(item);
        failures += failed;
        if (failed) ctx.host.itemFailed(item.item);
        w.moved();
    };
    w.groups([](const TransferGroup& g) { return g.writeStatus; },
             [&](const ScalarParam& p) {
                 send({{p.number, p.setting}, p.type});
             },
             [&](const TransferGroup& g, int row, const FieldParam& f, int n) {
                 send({{n, Setting::None, g.table, row, f.field}, f.type});
             },
             [](const TransferGroup&) {});
    WriteResult result;
    result.written = int(written.size());
    result.total = options.only ? int(options.only->size()) : w.total();
    if (options.verify && !dev.exchange().Iptal()) {
        result.mismatches = verifyWritten(w, written);
        result.verified = result.mismatches.isEmpty() && !dev.exchange().Iptal();
    }
    const bool cancelled = dev.exchange().Iptal();
    QString message;
    if (!result.mismatches.isEmpty()) {
        // What the unit holds is not what was sent: its EEPROM keeps the configuration it had.
        result.storeSkipped = true;
        message = QCoreApplication::translate(
                      "zn580", "HATA! Doğrulanamayan değer sayısı: %1. Cihaz verileri eproma kaydedilmedi.")
                      .arg(result.mismatches.size());
    } else {
        // Taken after every run, cancelled or not: with the cancel flag set nothing is sent and it fails.
        result.storeFailed = dev.CihazYazInt(kEepromStoreParameter, 0);
        if (result.storeFailed)
            message = QCoreApplication::translate("zn580",
                                                  "HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:%1")
                          .arg(failures);
        else if (failures > 0)
            message =
                QCoreApplication::translate("zn580", "Bazı işlemler başarısız. Başarısız işlem sayısı: %1")
                    .arg(failures);
        else
            message = kDoneText.toString();
    }
    w.end(message);
    result.failures = failures;
    result.cancelled = cancelled;
    result.message = message;
    return result;
}

} // namespace zn
