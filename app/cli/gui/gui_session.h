#pragma once
// The Qt application a painting command needs for fonts and images.

#include <memory>

class QGuiApplication;

namespace tolvanta::cli {

// Creates a QGuiApplication for the life of the object unless one exists. Without
// QT_QPA_PLATFORM in the environment the offscreen platform is chosen, so that the
// batch tool paints without a display.
class GuiSession {
  public:
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

  private:
    std::unique_ptr<QGuiApplication> App_;
};

} // namespace tolvanta::cli
