#pragma once
// The Qt application a painting command needs for fonts, images and, for the report's
// chart, widgets.

#include <QtGlobal>

#include <memory>

class QGuiApplication;

namespace tolvanta::cli {

// Creates the application for the life of the object unless one exists. Without
// QT_QPA_PLATFORM in the environment the offscreen platform is chosen, so that the batch
// tool paints without a display. Qt's notice that XDG_RUNTIME_DIR is not set, which a
// batch run has nothing to do about, is kept off stderr while the session lasts; every
// other message passes as before.
class GuiSession {
  public:
    enum class Kind {
        Gui,     // pictures and fonts
        Widgets, // also widgets drawn off the screen
    };

    explicit GuiSession(Kind kind = Kind::Gui);
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

  private:
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace tolvanta::cli
