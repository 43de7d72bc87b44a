#pragma once
// The document the editor works on: the main evaluation it owns, and the flat list of
// every evaluation of the tree used for navigation.

#include "model/evaluation.h"

#include <memory>
#include <string>
#include <vector>

namespace tolvanta {

// Appends each nested evaluation of eval's subtree in post-order: the nested evaluations
// of a nested evaluation come before it. eval itself is not appended.
void AppendNested(std::vector<Evaluation*>& list, Evaluation& eval);

// Appends eval itself followed by its nested evaluations in post-order: the order a
// computed source added in the editor takes in the list.
void AppendSubtree(std::vector<Evaluation*>& list, Evaluation& eval);

// An evaluation as the editor creates it, for a new document or a new nested evaluation:
// the default level of confidence and the output distribution left to the program.
std::unique_ptr<Evaluation> NewEvaluation(const std::string& modelDescription,
                                          const std::string& outName, const std::string& outUnit);

class Document {
  public:
    Document(); // a new document: one main evaluation with empty texts

    // Replaces the main evaluation and rebuilds Evaluations; CurrentEvaluation becomes 0 and
    // the document counts as unmodified.
    void Reset(std::unique_ptr<Evaluation> main);

    Evaluation& Main() const { return *m_main; }
    Evaluation& Current() const { return *Evaluations.at(CurrentEvaluation); }

    // A computed source was stored: its evaluation and the nested ones enter the list at its
    // end, in the order AppendSubtree gives, which is the order they are returned in.
    std::vector<Evaluation*> AppendEntries(Evaluation& stored);
    // A computed source is about to go: the entries of its evaluation's subtree leave the
    // list, and the evaluation being edited keeps its designation though its entry may move
    // up. Returns the position each entry had when it left, in the order they left, so that
    // a view of the list can follow it.
    std::vector<int> RemoveEntries(Evaluation& nested);

    // Where the current evaluation stands in the tree: the place of each computed source on
    // the way down from the main evaluation (empty for the main evaluation itself). Unlike its
    // entry in the list, the path survives writing the document and reading it back.
    std::vector<int> CurrentPath() const;
    // Makes the evaluation at that path the current one; a path the tree no longer has
    // leads to the main evaluation.
    void SelectPath(const std::vector<int>& path);

    std::vector<Evaluation*> Evaluations; // entry 0 the main evaluation; owns nothing
    int CurrentEvaluation = 0;
    // Edited since it was begun, opened or saved: replacing it may lose work.
    bool Modified = false;

  private:
    std::unique_ptr<Evaluation> m_main;
};

} // namespace tolvanta
