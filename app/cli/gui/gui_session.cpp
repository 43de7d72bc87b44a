#include "app/cli/gui/gui_session.h"

#include <QApplication>
#include <QString>

namespace tolvanta::cli {

namespace {
// QGuiApplication keeps references to these for its whole life.
int Argc = 1;
char ProgramName[] = "tolvanta-cli";
char* Argv[] = {ProgramName, nullptr};

QtMessageHandler PreviousHandler = nullptr;

// Notices of the platform that say nothing about the command's work: a missing runtime
// folder, and the offscreen platform's answer to a chart view shown off the screen.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
        message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}
} // namespace

GuiSession::GuiSession(Kind kind)
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_previousHandler = qInstallMessageHandler(QuietHandler);
    PreviousHandler = m_previousHandler;
    if (kind == Kind::Widgets)
        m_app = std::make_unique<QApplication>(Argc, Argv);
    else
        m_app = std::make_unique<QGuiApplication>(Argc, Argv);
}

GuiSession::~GuiSession()
{
    if (!m_app)
        return;
    m_app.reset();
    qInstallMessageHandler(m_previousHandler);
}

} // namespace tolvanta::cli
