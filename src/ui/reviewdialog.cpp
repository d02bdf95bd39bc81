#include "ui/reviewdialog.h"

#include "ui/texts.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace zn::ui {

ReviewDialog::ReviewDialog(const QList<Difference>& differences, bool verify, const QStringList& changes,
                           QWidget* parent)
    : CompareDialog(differences, tr("Cihazda"), tr("Yazılacak"), parent) {
    setObjectName(QStringLiteral("ReviewDialog"));
    setWindowTitle(translated(texts::kDegisenleriYaz));
    auto* what = new QLabel(this);
    what->setObjectName(QStringLiteral("what"));
    what->setWordWrap(true);
    what->setTextFormat(Qt::PlainText);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, what);
    // Whole sentences, so that a translation can order each as its language needs.
    what->setText(
        (verify ? tr("%1 değer cihaza yazılacak, sonra cihaz EEPROM'a kaydedecek (önce yazılanlar geri "
                     "okunup doğrulanacak).")
                : tr("%1 değer cihaza yazılacak, sonra cihaz EEPROM'a kaydedecek."))
            .arg(differences.size()));
    if (!changes.isEmpty()) {
        auto* changed = new QLabel(this);
        changed->setObjectName(QStringLiteral("changes"));
        changed->setWordWrap(true);
        changed->setTextFormat(Qt::PlainText); // values from a file or the unit
        changed->setText(
            tr("Cihaz şu değerleri pencerede görünenden farklı tutacak (%1):\n").arg(changes.size()) +
            changes.join(u'\n'));
        if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(1, changed);
    }
    // Enter sends nothing: the safe answer is the default, as in the question before "Yaz".
    addAcceptButton(tr("&Yaz"), QStringLiteral("write"), /*acceptByEnter=*/false);
}

} // namespace zn::ui
