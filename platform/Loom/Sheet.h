#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

namespace Loom {

/// A dialog that blocks one window but not the program. The user cannot close it; only end() does.
/// Make it with new: once begun it belongs to the window, and it goes after it has ended.
class Sheet : public QDialog {
public:
    using Completion = std::function<void(int code)>;
    /// Whether the user can close the window while the sheet is up. Then it blocks only the content of a main window.
    enum class WindowClosing { Blocked, Allowed };

    explicit Sheet(WindowClosing windowClosing = WindowClosing::Blocked);
    ~Sheet() override;

    /// Shows the sheet on the view's window and returns at once. The completion is not called when the window goes
    /// first.
    void begin(QWidget* view, Completion completion = {});
    /// Hides the sheet, then calls the completion.
    void end(int code);

    void reject() override {}

private:
    void unblockContent();

    Completion _completion;
    WindowClosing _windowClosing;
    QPointer<QWidget> _blockedContent;
};

} // namespace Loom
