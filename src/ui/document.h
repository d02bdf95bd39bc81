#pragma once
// ConfigDocument: the window's configuration as a document. It owns the Configuration the pages edit, where
// it came from, whether it holds a broken read, and an undo stack. Every change goes through it: an editor's
// or a cell's edit is one undo step, a whole replacement ("Yeni", "Aç", "Oku", a template or a backup) is
// another. The pages and the grids follow its signals; nobody refreshes a view by hand.
#include "config/configuration.h"
#include "configfile/incompletemark.h"

#include <QDateTime>
#include <QObject>
#include <QUndoStack>
#include <optional>

namespace zn::ui {

// The steps "Geri Al" keeps. A replacement holds two whole configurations (about 70 KB); 500 steps keep a
// long day's work (typing into one editor is one step) within a few tens of megabytes.
inline constexpr int kUndoLimit = 500;

class ConfigDocument : public QObject {
    Q_OBJECT
  public:
    // Where the configuration came from, as the question before "Yaz" and the caption name it.
    struct Origin {
        enum Kind { New, File, Unit } kind = New;
        QString file; // File: the file it was opened from or last saved to
        QDateTime at; // Unit: when it was read
        bool operator==(const Origin&) const = default;
    };
    // What is known about the configuration besides its values; a replacement's undo brings it back too.
    struct Provenance {
        Origin origin;
        // The status of a read that broke off or had failures, while the document holds it; empty otherwise.
        QString incomplete;
        // What that read did not give, as a file saved from it is marked (also when it was opened from one).
        std::optional<IncompleteMark> mark;
        // How many settings a file opened lacked and got their defaults, until the next whole replacement.
        int filledWithDefaults = 0;
        bool operator==(const Provenance&) const = default;
    };

    explicit ConfigDocument(QObject* parent = nullptr);
    ~ConfigDocument() override;

    const Configuration& config() const { return m_config; }
    const Provenance& provenance() const { return m_provenance; }
    const Origin& origin() const { return m_provenance.origin; }
    const QString& incomplete() const { return m_provenance.incomplete; }
    // The file the configuration was opened from or saved to; empty for a new one or one read from the unit.
    QString fileName() const;
    QUndoStack* undoStack() { return &m_stack; }
    const QUndoStack* undoStack() const { return &m_stack; }

    // ---- Edits: each one undo step -------------------------------------------------------------------
    // Typing into one editor makes one step until endTyping() (the editor lost the focus or was left with
    // Enter); the step's text is the setting's label. Refuses (false) a text the configuration refuses.
    bool setText(Setting s, const QString& text);
    void setInteger(Setting s, qint32 v);
    // The cell as the configuration stores it; returns the error that refuses the value, or an empty text.
    QString setCell(Table t, int row, int field, const QVariant& v);
    void endTyping() { ++m_typing; }

    // ---- Whole replacements: one undo step each -----------------------------------------------------
    // Code that works on a Configuration& (a new configuration, a file opened) changes the document's own
    // between beginReplace and endReplace; at the end the whole change becomes one step named text, with
    // provenance as what is known of the result. Replacements may nest: the outer one makes the step.
    Configuration& beginReplace();
    void endReplace(const QString& text, const Provenance& provenance);
    bool replacing() const { return m_replacing > 0; }
    // A configuration made elsewhere taken as a whole (a template applied, a read that ended): one step.
    void replace(const Configuration& config, const QString& text, const Provenance& provenance);
    // Changes what is known without touching the values or the undo steps (a read found incomplete after
    // it ended, a file saved).
    void setProvenance(const Provenance& provenance);

    // ---- Undo, redo, saved state -------------------------------------------------------------------
    // Refused while a replacement runs: the configuration is being written by it.
    bool canUndo() const { return !replacing() && m_stack.canUndo(); }
    bool canRedo() const { return !replacing() && m_stack.canRedo(); }
    void undo();
    void redo();
    // The configuration as it stands is saved (or new, or just opened): undoing back to here is clean again.
    void setClean() { m_stack.setClean(); }
    bool isModified() const { return !m_stack.isClean(); }
    // The last step is a read from the unit (Oku): what it took is marked, so that
    // isUnitCopy() can tell whether anything happened since.
    void markUnitCopy();
    // The configuration is what the last read took from the unit, with no edit, replacement, undo or redo
    // since: nothing in it is lost when it goes, the unit still holds it.
    bool isUnitCopy() const;
    // Starts over: the configuration as it stands with no steps to undo, clean (the window's first "Yeni").
    void resetHistory();
    // The history keeps the last kUndoLimit steps: true once older ones have gone (until resetHistory).
    bool oldestStepsDropped() const { return m_oldestDropped; }

  signals:
    void settingChanged(zn::Setting s);
    void cellChanged(zn::Table t, int row, int field);
    // The whole configuration may have changed (a replacement ended, or was undone or redone).
    void reset();
    void provenanceChanged();
    void modifiedChanged(bool modified);
    // What can be undone or redone changed, or the step texts did.
    void historyChanged();

  private:
    friend class SettingEdit;
    friend class CellEdit;
    friend class Replacement;
    void applySetting(Setting s, const QVariant& v);
    void applyCell(Table t, int row, int field, const QVariant& v);
    void restore(const Configuration& config, const Provenance& provenance);
    // Pushes a step; notes when the limit took the oldest one.
    void push(QUndoCommand* step);

    Configuration m_config;
    Provenance m_provenance;
    QUndoStack m_stack;
    int m_typing = 0;    // the typing session an edit belongs to
    int m_replacing = 0; // depth of beginReplace
    Configuration m_before;
    Provenance m_provenanceBefore;
    bool m_oldestDropped = false;
    const QUndoCommand* m_unitStep = nullptr; // the step of the last read, while it is the top one
};

// The hint of "Geri Al": the step it takes ("Geri Al: Cihaz İsmi", or "Geri Al" with none), and once the
// oldest steps have gone for the limit, a second line that says how many are kept.
QString undoHint(const ConfigDocument& doc);

} // namespace zn::ui
