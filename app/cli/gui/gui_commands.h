#pragma once
// Commands of the batch tool that paint with Qt, run by the program tolvanta-cli-paint; see
// SetRun in cli.h.

#include "app/cli/cli.h"

#include <memory>

class QTemporaryFile;

namespace tolvanta::cli {

// Puts the functions below in place of RunPainter in the command table.
void RegisterGuiCommands();

int RunRender(const Args& args, std::ostream& out, std::ostream& err);
int RunReport(const Args& args, std::ostream& out, std::ostream& err);

// Where a painting command writes: the file of -o, or standard output for "-", for which
// the picture is made in a temporary file and copied to out whole. The line that names
// the file goes to err instead, so that standard output holds nothing but the picture.
class OutputFile {
  public:
    // Its messages in Ukrainian or Russian.
    OutputFile(const std::string& target, const char* suffix, bool ukrainian);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // The path to write to.
    const std::string& Path() const { return m_path; }
    // Copies a temporary file to out; throws CliError (Unwritable) when it cannot.
    void Deliver(std::ostream& out) const;
    // Where to say what was written.
    std::ostream& Notes(std::ostream& out, std::ostream& err) const
    {
        return m_temporary ? err : out;
    }

  private:
    std::unique_ptr<QTemporaryFile> m_temporary; // for "-"
    std::string m_path;
    bool m_ukrainian;
};

} // namespace tolvanta::cli
