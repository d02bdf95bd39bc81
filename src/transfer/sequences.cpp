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
        status(QStringLiteral("Lütfen Bekleyin"));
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
        ctx.host.setProgress(kTransferProgressMax, kTransferProgressMax);
    }

    void end(const QString& message) {
        status(message);
        ctx.host.processEvents();
        if (ctx.host.PortAcik()) ctx.host.setReadWriteEnabled(true);
    }

    TransferContext& ctx;
    Exchange& ex;

  private:
    void advance(int step) {
        m_position += step;
        ctx.host.setProgress(m_position, kTransferProgressMax);
        ctx.host.processEvents();
    }
    int m_position = 0;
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
        if (w.ctx.device.failures() != before) w.ctx.host.itemFailed({kInfoParameter});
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
    int rejected = 0;
    w.groups([](const TransferGroup& g) { return g.readStatus; },
             [&](const ScalarParam& p) {
                 const int before = dev.failures();
                 if (p.type == WireType::Text)
                     config.setText(p.setting, dev.CihazOkuStr(p.number));
                 else
                     config.setInteger(p.setting, dev.CihazOkuInt(p.number)); // no setting travels as a real
                 if (dev.failures() != before) ctx.host.itemFailed({p.number, p.setting});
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
                 if (failed) ctx.host.itemFailed({n, Setting::None, g.table, row, f.field});
             },
             [&](const TransferGroup& g) {
                 if (&g == &transferGroups().front()) readInfoBlock(w);
             });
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
    w.groups([](const TransferGroup& g) { return g.writeStatus; },
             [&](const ScalarParam& p) {
                 const bool failed = p.type == WireType::Text
                                         ? dev.CihazYazStr(p.number, config.text(p.setting))
                                         : dev.CihazYazInt(p.number, config.integer(p.setting));
                 failures += failed;
                 if (failed) ctx.host.itemFailed({p.number, p.setting});
             },
             [&](const TransferGroup& g, int row, const FieldParam& f, int n) {
                 bool failed = false;
                 switch (f.type) {
                 case WireType::Text:
                     failed = dev.CihazYazStr(n, config.cellText(g.table, row, f.field));
                     break;
                 case WireType::Integer:
                     failed = dev.CihazYazInt(n, config.cellInt(g.table, row, f.field));
                     break;
                 case WireType::Real:
                     failed = dev.CihazYazFloat(n, config.cellReal(g.table, row, f.field));
                     break;
                 }
                 failures += failed;
                 if (failed) ctx.host.itemFailed({n, Setting::None, g.table, row, f.field});
             },
             [](const TransferGroup&) {});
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
