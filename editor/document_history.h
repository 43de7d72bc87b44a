#pragma once
// The undo history of the document. Every step holds the whole document as its file bytes
// before and after the change, with the results panel's choices: undoing writes nothing back
// piecemeal, so whatever the change touched (sources, nested evaluations, correlations, texts,
// the level of confidence and the output distribution) comes back exactly, and a document
// undone and redone is byte for byte the one it was. The history also knows the state last
// saved, so that "modified" means "differs from the file", wherever undo and redo lead.

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <string>
#include <vector>

namespace tolvanta {

// The document at one moment: its file bytes, the results panel's level of confidence (as
// typed) and output distribution, which the next calculation and the file take, and the
// evaluation being edited as its path in the tree.
struct DocumentState {
    std::string Bytes;
    QString Confidence;
    int OutDistribution = 0;
    std::vector<int> CurrentPath;
};

// The same document: everything but the evaluation being edited.
bool SameDocument(const DocumentState& a, const DocumentState& b);

class DocumentHistory : public QObject {
    Q_OBJECT
  public:
    explicit DocumentHistory(QObject* parent = nullptr);

    QUndoStack& Stack() { return m_stack; }

    // A document begun, opened or read back: no steps, and the state counts as saved.
    void Begin(DocumentState state);
    // The document as it stands after an edit: a step from the last state to this one, and
    // true; nothing and false when the document is the same.
    bool Record(DocumentState state);
    // The document changed by no edit of the user's: an evaluation shown stores its pages
    // back in the form they show. The next step starts from here; a document that was as
    // saved still counts as saved.
    void Follow(DocumentState state);
    // The document as it stands has been written to its file.
    void MarkSaved();
    // The document as it stands is the one last saved, begun or opened.
    bool AtSaved() const { return SameDocument(m_last, m_saved); }

  signals:
    // Undo or redo: the document becomes this state, showing the evaluation the step was
    // made in.
    void Restore(const DocumentState& state);

  private:
    friend class HistoryStep;
    void Apply(const DocumentState& state);

    QUndoStack m_stack;
    DocumentState m_last;
    DocumentState m_saved;
};

} // namespace tolvanta
