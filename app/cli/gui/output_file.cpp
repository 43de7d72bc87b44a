/*
 * Implements OutputFile. For the target "-" the constructor creates a temporary file carrying the
 * given suffix, closes it and hands its name out as the path, so a painting command writes there
 * as to any file. Deliver then copies those bytes to the output stream. For any other target the
 * path is the target itself and Deliver does nothing.
 */
#include "app/cli/gui/gui_commands.h"

#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"

#include <QDir>
#include <QTemporaryFile>

namespace tolvanta::cli {

OutputFile::OutputFile(const std::string& target, const char* suffix, bool ukrainian)
    : m_path(target), m_ukrainian(ukrainian)
{
    if (target != "-")
        return;
    m_temporary = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tolvanta-cli-XXXXXX" +
                                                   QString::fromLatin1(suffix));
    if (!m_temporary->open())
        throw CliError(ErrorCode::Unwritable,
                       Msg(m_ukrainian, "Не вдалося створити тимчасовий файл.",
                           "Не удалось создать временный файл."));
    // Closed at once so the painter can open the path itself; the QTemporaryFile object still
    // holds the file's name.
    m_temporary->close();
    m_path = m_temporary->fileName().toStdString();
}

OutputFile::~OutputFile() = default;

void OutputFile::Deliver(std::ostream& out) const
{
    if (!m_temporary)
        return;
    try {
        const FileBytes bytes(m_path);
        out.write(bytes.View().data(), std::streamsize(bytes.View().size()));
    } catch (const std::exception& e) {
        throw CliError(ErrorCode::Unwritable, ErrorText(e, m_ukrainian));
    }
    out.flush();
    // A failed write or flush leaves the stream in a failed state, which is reported as
    // Unwritable.
    if (!out)
        throw CliError(ErrorCode::Unwritable,
                       Msg(m_ukrainian, "Не вдалося записати стандартний вивід.",
                           "Не удалось записать стандартный вывод."));
}

} // namespace tolvanta::cli
