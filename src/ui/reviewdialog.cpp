#include "ui/reviewdialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace zn::ui {

ReviewDialog::ReviewDialog(const QList<Difference>& differences, bool verify, QWidget* parent)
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
    QPushButton* write = buttons()->addButton(QStringLiteral("&Yaz"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("write"));
    write->setDefault(true);
    if (auto* close = findChild<QPushButton*>(QStringLiteral("close")))
        close->setText(QStringLiteral("Vazgeç"));
}

} // namespace zn::ui
