#include "editor/document_history.h"

namespace tolvanta {

// One step: the states before and after. Redo on pushing does nothing, because the document
// is already in the state after.
class HistoryStep : public QUndoCommand {
  public:
    HistoryStep(DocumentHistory& history, DocumentState before, DocumentState after)
        : m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {
        // The evaluation shown after an undo is the one the change was made in.
        m_before.CurrentPath = m_after.CurrentPath;
    }

    void undo() override { m_history.Apply(m_before); }
    void redo() override
    {
        if (m_pushed)
            m_history.Apply(m_after);
        m_pushed = true;
    }

  private:
    DocumentHistory& m_history;
    DocumentState m_before;
    DocumentState m_after;
    bool m_pushed = false;
};

bool SameDocument(const DocumentState& a, const DocumentState& b)
{
    return a.Bytes == b.Bytes && a.Confidence == b.Confidence &&
           a.OutDistribution == b.OutDistribution;
}

DocumentHistory::DocumentHistory(QObject* parent) : QObject(parent) {}

void DocumentHistory::Begin(DocumentState state)
{
    m_stack.clear();
    m_last = std::move(state);
    m_saved = m_last;
}

bool DocumentHistory::Record(DocumentState state)
{
    if (SameDocument(state, m_last))
        return false;
    DocumentState before = std::exchange(m_last, state);
    m_stack.push(new HistoryStep(*this, std::move(before), std::move(state)));
    return true;
}

void DocumentHistory::Follow(DocumentState state)
{
    const bool saved = AtSaved();
    m_last = std::move(state);
    if (saved)
        m_saved = m_last;
}

void DocumentHistory::MarkSaved()
{
    m_stack.setClean();
    m_saved = m_last;
}

void DocumentHistory::Apply(const DocumentState& state)
{
    m_last = state;
    emit Restore(state);
}

} // namespace tolvanta
