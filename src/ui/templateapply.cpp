/*
 * Builds the review of a template on CompareDialog, adding a sentence with the file and the number
 * of changes, and the accepting button.
 */
#include "ui/templateapply.h"

#include "ui/texts.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace zn::ui {

TemplateDialog::TemplateDialog(const QList<Difference>& differences, const QString& file, QWidget* parent)
    : CompareDialog(differences, translated(texts::kPencerede), tr("Şablonla"), parent) {
    setObjectName(QStringLiteral("TemplateDialog"));
    setWindowTitle(translated(texts::kSablonUygula));
    auto* what = new QLabel(this);
    what->setObjectName(QStringLiteral("what"));
    what->setWordWrap(true);
    what->setTextFormat(Qt::PlainText); // the template's path is the user's, "<u>" and all
    what->setText(tr("%1: %2 değer pencerede değişecek. Cihaza bir şey yazılmaz; \"Geri Al\" "
                     "şablondan önceki yapılandırmayı geri getirir.")
                      .arg(QDir::toNativeSeparators(file))
                      .arg(differences.size()));
    // Index 0 puts the sentence above what the base class laid out; a layout of another kind would
    // not take it.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, what);
    // Enter may accept here, since only the window changes and the step can be undone.
    addAcceptButton(tr("&Uygula"), QStringLiteral("apply"), /*acceptByEnter=*/true);
}

} // namespace zn::ui
