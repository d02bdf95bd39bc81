/*
 * Changes the configuration and records how to take each change back. An edit is made first, then
 * pushed as a command holding the value before and after, then signalled to the views. Undo and
 * redo write those values through applySetting, applyCell or restore, which signal too but push
 * nothing. Between beginReplace and endReplace single edits push no command; the outermost
 * endReplace records the whole change as one. A typing counter stored in each setting edit decides
 * which of them may merge.
 */
#include "ui/document.h"

#include "ui/texts.h"

#include <QFileInfo>
#include <QUndoCommand>

namespace zn::ui {

// A step whose change is already made when it is pushed: QUndoStack::push() calls redo() at once, which then
// does nothing; every later redo (after an undo) makes the change again through reapply().
class MadeStep : public QUndoCommand {
  public:
    using QUndoCommand::QUndoCommand;
    void redo() final {
        if (m_pushed) reapply();
        m_pushed = true;
    }

  protected:
    virtual void reapply() = 0;

  private:
    bool m_pushed = false;
};

// One setting's edit. Typing into the same editor merges into one step until the typing session ends; a
// step that ends where it began is dropped.
class SettingEdit : public MadeStep {
  public:
    SettingEdit(ConfigDocument& doc, Setting s, QVariant before, QVariant after, int typing)
        : MadeStep(setting(s).label.toString()), m_doc(doc), m_setting(s), m_before(std::move(before)),
          m_after(std::move(after)), m_typing(typing) {}
    // The stack offers two commands for merging only when their ids are equal and not -1. The
    // other commands here keep the default -1, so the cast in mergeWith meets nothing but a
    // SettingEdit.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* o = static_cast<const SettingEdit*>(other);
        if (o->m_setting != m_setting || o->m_typing != m_typing) return false;
        m_after = o->m_after;
        // m_before stays that of the first edit: 5 to 6 followed by 6 to 5 leaves before and after
        // both 5, and the stack then drops the obsolete step.
        setObsolete(m_after == m_before);
        return true;
    }
    void undo() override { m_doc.applySetting(m_setting, m_before); }
    void reapply() override { m_doc.applySetting(m_setting, m_after); }

  private:
    ConfigDocument& m_doc;
    Setting m_setting;
    QVariant m_before, m_after;
    int m_typing;
};

// One cell's edit. It has no id of its own, so two edits of the same cell stay two steps. Its text
// counts rows from 1: row 0 is shown as 1.
class CellEdit : public MadeStep {
  public:
    CellEdit(ConfigDocument& doc, Table t, int row, int field, QVariant before, QVariant after)
        : MadeStep(QStringLiteral("%1 %2: %3")
                       .arg(pageCaption(zn::table(t).page))
                       .arg(row + 1)
                       .arg(zn::table(t).fields[field].caption.toString())),
          m_doc(doc), m_table(t), m_row(row), m_field(field), m_before(std::move(before)),
          m_after(std::move(after)) {}
    void undo() override { m_doc.applyCell(m_table, m_row, m_field, m_before); }
    void reapply() override { m_doc.applyCell(m_table, m_row, m_field, m_after); }

  private:
    ConfigDocument& m_doc;
    Table m_table;
    int m_row, m_field;
    QVariant m_before, m_after;
};

// Holds both whole configurations with their provenance, so undo and redo copy one back without
// working out what differed.
class Replacement : public MadeStep {
  public:
    Replacement(ConfigDocument& doc, const QString& text, Configuration before,
                ConfigDocument::Provenance provenanceBefore, Configuration after,
                ConfigDocument::Provenance provenanceAfter)
        : MadeStep(text), m_doc(doc), m_before(std::move(before)), m_after(std::move(after)),
          m_provenanceBefore(std::move(provenanceBefore)), m_provenanceAfter(std::move(provenanceAfter)) {}
    void undo() override { m_doc.restore(m_before, m_provenanceBefore); }
    void reapply() override { m_doc.restore(m_after, m_provenanceAfter); }

  private:
    ConfigDocument& m_doc;
    Configuration m_before, m_after;
    ConfigDocument::Provenance m_provenanceBefore, m_provenanceAfter;
};

ConfigDocument::ConfigDocument(QObject* parent) : QObject(parent) {
    m_stack.setUndoLimit(kUndoLimit); // only while the stack is empty
    connect(&m_stack, &QUndoStack::cleanChanged, this, [this](bool clean) { emit modifiedChanged(!clean); });
    connect(&m_stack, &QUndoStack::indexChanged, this, &ConfigDocument::historyChanged);
}

ConfigDocument::~ConfigDocument() {
    // The undo stack announces its clearing as it goes; nobody is to hear of it from a document on its way
    // out.
    m_stack.blockSignals(true);
}

QString ConfigDocument::fileName() const {
    return origin().kind == Origin::File ? origin().file : QString();
}

// ---- Edits
// -------------------------------------------------------------------------------------------------

bool ConfigDocument::setText(Setting s, const QString& text) {
    const QVariant before = m_config.value(s);
    if (!m_config.setText(s, text)) return false;
    const QVariant after = m_config.value(s);
    // The stored values are compared, not the typed text: a text that leaves the stored value as
    // it was is accepted without a step or a signal.
    if (after == before) return true;
    // During a replacement the change still reaches the views, but the snapshot taken by
    // beginReplace covers it.
    if (!replacing()) push(new SettingEdit(*this, s, before, after, m_typing));
    emit settingChanged(s);
    return true;
}

void ConfigDocument::setInteger(Setting s, qint32 v) {
    const QVariant before = m_config.value(s);
    m_config.setInteger(s, v);
    if (m_config.value(s) == before) return;
    if (!replacing()) push(new SettingEdit(*this, s, before, m_config.value(s), m_typing));
    emit settingChanged(s);
}

QString ConfigDocument::setCell(Table t, int row, int field, const QVariant& v) {
    const QVariant before = m_config.cell(t, row, field);
    if (const QString error = m_config.setCell(t, row, field, v); !error.isEmpty()) return error;
    const QVariant after = m_config.cell(t, row, field);
    if (after == before) return {};
    if (!replacing()) push(new CellEdit(*this, t, row, field, before, after));
    emit cellChanged(t, row, field);
    return {};
}

void ConfigDocument::applySetting(Setting s, const QVariant& v) {
    // Written straight into the configuration: going through setText or setInteger would push a
    // new step while the stack is undoing or redoing one.
    m_config.restoreValue(s, v);
    emit settingChanged(s);
}

void ConfigDocument::applyCell(Table t, int row, int field, const QVariant& v) {
    m_config.setCell(t, row, field, v);
    emit cellChanged(t, row, field);
}

// ---- Replacements -------------------------------------------------------------------------------------

Configuration& ConfigDocument::beginReplace() {
    // Only the outermost call takes the snapshot; a nested one would overwrite it with a half-made
    // configuration.
    if (m_replacing++ == 0) {
        m_before = m_config;
        m_provenanceBefore = m_provenance;
        endTyping();
        emit historyChanged(); // undo and redo are refused from now on
    }
    return m_config;
}

void ConfigDocument::endReplace(const QString& text, const Provenance& provenance) {
    Q_ASSERT(m_replacing > 0);
    // An inner end only lowers the depth, and its text and provenance are ignored. At the outer
    // end the depth is 0 before the push, so listeners told by the stack already find undo
    // allowed.
    if (--m_replacing > 0) return;
    const bool provenanceMoved = !(provenance == m_provenance);
    m_provenance = provenance;
    if (!(m_config == m_before) || !(m_provenanceBefore == provenance))
        push(new Replacement(*this, text, std::move(m_before), std::move(m_provenanceBefore), m_config,
                             provenance));
    m_before = {};
    // Sent even when nothing differed and no step was pushed. The historyChanged below is likewise
    // needed then, because undo and redo are no longer refused.
    emit reset();
    if (provenanceMoved) emit provenanceChanged();
    emit historyChanged();
}

void ConfigDocument::replace(const Configuration& config, const QString& text, const Provenance& provenance) {
    beginReplace() = config;
    endReplace(text, provenance);
}

void ConfigDocument::markUnitCopy() {
    m_unitStep = m_stack.index() > 0 ? m_stack.command(m_stack.index() - 1) : nullptr;
}

bool ConfigDocument::isUnitCopy() const {
    // The index must equal the count, so an edit made and then undone still answers false: with
    // the read as step 2 of 3, the index is 2 and the count 3.
    return m_unitStep && m_stack.index() > 0 && m_stack.index() == m_stack.count() &&
           m_stack.command(m_stack.index() - 1) == m_unitStep && origin().kind == Origin::Unit;
}

void ConfigDocument::setProvenance(const Provenance& provenance) {
    if (provenance == m_provenance) return;
    // No step records this. Undoing a setting or cell edit leaves it alone, while undoing or
    // redoing a replacement puts back the provenance stored in that step.
    m_provenance = provenance;
    emit provenanceChanged();
}

void ConfigDocument::restore(const Configuration& config, const Provenance& provenance) {
    m_config = config;
    const bool provenanceMoved = !(provenance == m_provenance);
    // Set before reset is emitted, so that a view refreshing itself reads the origin that belongs
    // to these values.
    m_provenance = provenance;
    emit reset();
    if (provenanceMoved) emit provenanceChanged();
}

// ---- Undo and redo -------------------------------------------------------------------------------------

void ConfigDocument::undo() {
    if (!canUndo()) return;
    // Without a new typing session, the next keystroke could merge into the step that undo leaves
    // on top.
    endTyping();
    m_stack.undo();
}

void ConfigDocument::redo() {
    if (!canRedo()) return;
    endTyping();
    m_stack.redo();
}

void ConfigDocument::resetHistory() {
    // Forgotten before the clearing, which deletes the step it points to and emits signals on the
    // way.
    m_unitStep = nullptr;
    m_stack.clear();
    m_stack.setClean();
    m_oldestDropped = false;
    emit historyChanged();
}

void ConfigDocument::push(QUndoCommand* step) {
    // The stack deletes its bottom step in silence when a push goes past the limit; it is then full and
    // its bottom is another step. A merged step, one dropped for ending where it began, or one that
    // replaces steps to redo leaves either the bottom or a stack below the limit.
    const QUndoCommand* oldest = m_stack.count() > 0 ? m_stack.command(0) : nullptr;
    m_stack.push(step);
    // With 500 steps held, the next unmerged push leaves the count at 500 but another step at the
    // bottom. The signal goes out again because the one caused by the push came before the flag
    // was set, and undoHint reads that flag.
    if (oldest && m_stack.count() == m_stack.undoLimit() && m_stack.command(0) != oldest &&
        !m_oldestDropped) {
        m_oldestDropped = true;
        emit historyChanged();
    }
}

QString undoHint(const ConfigDocument& doc) {
    const QUndoStack& stack = *doc.undoStack();
    QString hint = stack.canUndo() ? translated(texts::kGeriAlStep).arg(stack.undoText())
                                   : translated(texts::kGeriAlNone);
    // Added to either form: after undoing all the steps kept there is nothing left to undo, yet
    // older ones are still gone.
    if (doc.oldestStepsDropped()) hint += u'\n' + translated(texts::kGeriAlLimit).arg(kUndoLimit);
    return hint;
}

} // namespace zn::ui
