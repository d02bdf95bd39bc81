#include "ui/reviewdialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace zn::ui {

ReviewDialog::ReviewDialog(const QList<Difference>& differences, bool verify, const QStringList& changes,
                           QWidget* parent)
    : CompareDialog(differences, QStringLiteral("Cihazda"), QStringLiteral("Yazılacak"), parent) {
    setObjectName(QStringLiteral("ReviewDialog"));
    setWindowTitle(QStringLiteral("Değişenleri Yaz"));
    auto* what = new QLabel(this);
    what->setObjectName(QStringLiteral("what"));
    what->setWordWrap(true);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, what);
    what->setText(
        QStringLiteral("%1 değer cihaza yazılacak, sonra cihaz EEPROM'a kaydedecek%2.")
            .arg(differences.size())
            .arg(verify ? QStringLiteral(" (önce yazılanlar geri okunup doğrulanacak)") : QString()));
    if (!changes.isEmpty()) {
        auto* changed = new QLabel(this);
        changed->setObjectName(QStringLiteral("changes"));
        changed->setWordWrap(true);
        changed->setText(QStringLiteral("Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):\n")
                             .arg(changes.size()) +
                         changes.join(u'\n'));
        if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(1, changed);
    }
    QPushButton* write = buttons()->addButton(QStringLiteral("&Yaz"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("write"));
    write->setDefault(true);
    if (auto* close = findChild<QPushButton*>(QStringLiteral("close")))
        close->setText(QStringLiteral("Vazgeç"));
}

} // namespace zn::ui
