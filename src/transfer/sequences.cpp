#include "transfer/sequences.h"

#include "config/defaults.h"
#include "config/parammap.h"

namespace zn {

void Bilgi(TransferHost& host, TerminalLog& log, const QString& text) {
    host.showStatus(text);
    log.append(text);
    host.processEvents();
}

void runYeni(Configuration& config, const QString& defaultPassword, TransferHost& host, TerminalLog& log) {
    host.setProgress(0, 100);
    Bilgi(host, log, QStringLiteral("Bekleyiniz"));
    host.processEvents();
    host.suspendTables(true);
    Yeni(config, defaultPassword);
    host.suspendTables(false);
    host.setProgress(100, 100);
    Bilgi(host, log, QStringLiteral("Tamam"));
    host.processEvents();
}

namespace {

// What the two sequences share: the cancel flag, the progress and the walk over the groups.
class Walk {
public:
    explicit Walk(TransferContext& c) : ctx(c), ex(c.device.exchange()) {}

    bool cancelled() const { return ex.Iptal(); }
    void status(const QString& text) { Bilgi(ctx.host, ex.log(), text); }
    void advance(int step) {
        position += step;
        ctx.host.setProgress(position, kTransferProgressMax);
        ctx.host.processEvents();
    }

    void start() {
        ctx.host.setProgress(0, kTransferProgressMax);
        status(QString());
        ctx.host.processEvents();
        ctx.host.setReadWriteEnabled(false);
        ctx.host.setProgress(0, kTransferProgressMax);
        status(QStringLiteral("Lütfen Bekleyin"));
        ctx.host.processEvents();
        ctx.host.suspendTables(true);
    }

    void finish() {
        ctx.host.suspendTables(false);
        ctx.host.setProgress(kTransferProgressMax, kTransferProgressMax);
    }

    void end(const QString& message) {
        status(message);
        ctx.host.processEvents();
        if (ctx.host.PortAcik()) ctx.host.setReadWriteEnabled(true);
    }

    bool wanted(const ScalarParam& p) const { return ctx.tenPhones || !p.tenPhonesOnly; }

    TransferContext& ctx;
    Exchange& ex;
    int position = 0;
};

// The separator block around parameter 11, which is read only to show the unit's answer in the log.
void readInfoBlock(Walk& w) {
    TerminalLog& log = w.ex.log();
    log.append(QString());
    log.append(QString());
    log.append(kSeparatorLine);
    if (!w.cancelled()) w.ctx.device.CihazOkuStr(kInfoParameter);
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
    int rejected = 0;

    bool first = true;
    for (const TransferGroup& g : transferGroups()) {
        w.status(g.readStatus.toString());
        if (!g.isTable()) {
            if (!w.cancelled()) {
                for (const ScalarParam& p : g.scalars) {
                    if (!w.wanted(p) || w.cancelled()) continue;
                    switch (p.type) {
                    case WireType::Text: config.setText(p.setting, dev.CihazOkuStr(p.number)); break;
                    case WireType::Integer: config.setInteger(p.setting, dev.CihazOkuInt(p.number)); break;
                    case WireType::Real: break; // no setting travels as a real
                    }
                }
            }
            if (first) readInfoBlock(w);
            first = false;
            w.advance(g.step);
            continue;
        }
        for (int row = 0; row < config.rowCount(g.table); ++row) {
            if (w.cancelled()) break;
            const int id = config.rowId(g.table, row);
            for (const FieldParam& f : g.fields) {
                if (w.cancelled()) continue;
                const int n = g.parameter(id, f);
                QVariant value;
                switch (f.type) {
                case WireType::Text: value = dev.CihazOkuStr(n); break;
                case WireType::Integer: value = dev.CihazOkuInt(n); break;
                case WireType::Real: value = dev.CihazOkuFloat(n); break;
                }
                // A number the field cannot hold (a 16-bit state beyond its range) leaves the cell as it was.
                if (!config.setCell(g.table, row, f.field, value).isEmpty()) ++rejected;
            }
            w.advance(g.step);
        }
    }
    w.finish();
    w.end(kDone);
    return {dev.failures() + rejected, dev.exchange().Iptal()};
}

WriteResult writeAll(TransferContext& ctx) {
    const Configuration& config = ctx.config;
    Device& dev = ctx.device;
    dev.exchange().setIptal(false);
    Walk w(ctx);
    w.start();
    int failures = 0;

    for (const TransferGroup& g : transferGroups()) {
        w.status(g.writeStatus.toString());
        if (!g.isTable()) {
            if (!w.cancelled()) {
                for (const ScalarParam& p : g.scalars) {
                    if (!w.wanted(p) || w.cancelled()) continue;
                    if (p.type == WireType::Text) failures += dev.CihazYazStr(p.number, config.text(p.setting));
                    else failures += dev.CihazYazInt(p.number, config.integer(p.setting));
                }
            }
            w.advance(g.step);
            continue;
        }
        for (int row = 0; row < config.rowCount(g.table); ++row) {
            if (w.cancelled()) break;
            const int id = config.rowId(g.table, row);
            for (const FieldParam& f : g.fields) {
                if (w.cancelled()) continue;
                const int n = g.parameter(id, f);
                switch (f.type) {
                case WireType::Text: failures += dev.CihazYazStr(n, config.cellText(g.table, row, f.field)); break;
                case WireType::Integer: failures += dev.CihazYazInt(n, config.cellInt(g.table, row, f.field)); break;
                case WireType::Real: failures += dev.CihazYazFloat(n, config.cellReal(g.table, row, f.field)); break;
                }
            }
            w.advance(g.step);
        }
    }
    w.finish();
    const bool cancelled = dev.exchange().Iptal();
    // Taken after every run, cancelled or not: with the cancel flag set nothing is sent and it fails.
    const bool storeFailed = dev.CihazYazInt(kEepromStoreParameter, 0);
    QString message;
    if (storeFailed)
        message = QStringLiteral("HATA! Cihaz verileri eproma kaydedemedi. Hata sayısı:%1").arg(failures);
    else if (failures > 0)
        message = QStringLiteral("Bazı işlemler başarısız. Başarısız işlem sayısı: %1").arg(failures);
    else
        message = kDone;
    w.end(message);
    return {failures, storeFailed, cancelled, message};
}

} // namespace zn
