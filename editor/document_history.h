#pragma once
// The undo history of the document. Every step holds the whole document as its file bytes
// before and after the change: undoing writes nothing back piecemeal, so whatever the change
// touched (sources, nested evaluations, correlations, texts) comes back exactly, and a
// document undone and redone is byte for byte the one it was.

#include <QObject>
#include <QUndoStack>

#include <string>
#include <vector>

namespace tolvanta {

// The document at one moment: its file bytes, and the evaluation being edited as its path in
// the tree.
struct DocumentState {
    std::string Bytes;
    std::vector<int> CurrentPath;
};

class DocumentHistory : public QObject {
    Q_OBJECT
  public:
    explicit DocumentHistory(QObject* parent = nullptr);

    QUndoStack& Stack() { return m_stack; }

    // A document begun, opened or read back: no steps, and the state counts as saved.
    void Begin(DocumentState state);
    // The document as it stands after an edit. Nothing is recorded when the bytes did not
    // change; otherwise a step from the last state to this one.
    void Record(DocumentState state);
    // The document changed by no edit of the user's: an evaluation shown stores its pages
    // back in the form they show. The next step starts from here.
    void Follow(DocumentState state) { m_last = std::move(state); }
    // The document as it stands has been written to its file.
    void MarkSaved() { m_stack.setClean(); }

  signals:
    // Undo or redo: the document becomes this state, showing the evaluation the step was
    // made in.
    void Restore(const DocumentState& state);

  private:
    friend class HistoryStep;
    void Apply(const DocumentState& state);

    QUndoStack m_stack;
    DocumentState m_last;
};

} // namespace tolvanta
