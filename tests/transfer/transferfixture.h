#pragma once
// The read-all and write-all sequences against the in-process simulated unit, on a virtual clock.
#include "config/configuration.h"
#include "config/defaults.h"
#include "protocol/device.h"
#include "sim/simlink.h"
#include "testhelpers.h"
#include "transfer/sequences.h"

#include <QStringList>

// Records what a sequence reports.
class RecordingHost : public zn::TransferHost {
  public:
    QStringList statuses;
    int position = -1, maximum = -1;
    QList<bool> readWriteEnabled;
    int suspended = 0; // suspend minus resume
    bool portOpen = true;
    std::function<void()> onProcessEvents;
    QList<zn::TransferItem> failed;

    void showStatus(const QString& text) override { statuses.append(text); }
    void setProgress(int p, int m) override { position = p, maximum = m; }
    void processEvents() override {
        if (onProcessEvents) onProcessEvents();
    }
    void setReadWriteEnabled(bool e) override { readWriteEnabled.append(e); }
    void suspendTables(bool s) override { suspended += s ? 1 : -1; }
    bool PortAcik() const override { return portOpen; }
    void itemFailed(const zn::TransferItem& item) override { failed.append(item); }
    QList<std::pair<int, int>> moved; // every settingsMoved: done, total
    void settingsMoved(int done, int total) override { moved.append({done, total}); }
};

// Passes everything to the simulated unit, counting transmissions; can set the cancel flag as transmission
// number cancelAt (from 1) goes out, the way a click on "İptal" lands while an exchange waits.
class CountingLink : public zn::Link {
  public:
    CountingLink(zn::Link& inner, zn::Exchange*& exchange) : m_inner(inner), m_exchange(exchange) {}
    int sent = 0;
    int cancelAt = -1;
    void SendString(const QByteArray& data) override {
        ++sent;
        m_inner.SendString(data);
        if (sent == cancelAt) m_exchange->setIptal(true);
    }

  private:
    zn::Link& m_inner;
    zn::Exchange*& m_exchange;
};

struct TransferFixture {
    zn::VirtualClock clock;
    zn::sim::SimUnit unit;
    zn::sim::SimLink simLink{unit, clock};
    zn::Exchange* exchangePtr = nullptr;
    CountingLink link{simLink, exchangePtr};
    zn::TerminalLog log;
    zn::Exchange exchange{link, clock, log};
    zn::Device device{exchange};
    RecordingHost host;
    zn::Configuration config;
    bool tenPhones = true;

    TransferFixture() {
        exchangePtr = &exchange;
        simLink.ReceiveCallBack = [this](const QByteArray& d) { exchange.CP1ReceiveCallBack(d); };
        zn::Yeni(config, testhelpers::kPassword);
    }
    zn::TransferContext context() { return {config, device, host, tenPhones, testhelpers::kPassword}; }
    zn::ReadResult read() {
        auto ctx = context();
        return zn::readAll(ctx);
    }
    zn::WriteResult write() {
        auto ctx = context();
        return zn::writeAll(ctx);
    }
    // The parameter numbers of the commands the unit received, in order ("EXIT" is -1).
    QList<int> numbers(const char* verb) const {
        QList<int> out;
        for (const QString& line : unit.log())
            if (line.startsWith(QLatin1StringView("<") + QLatin1StringView(verb)))
                out.append(line.section(u';', 1, 1).toInt());
        return out;
    }
};
