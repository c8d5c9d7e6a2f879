#pragma once

#include <Loom/Button.h>

#include <QVariantAnimation>

namespace OrvUIObject {

/// An icon button that stays out of sight until it is revealed or has the focus. It always keeps its place, and can
/// always be reached with the keyboard.
class FadingButton final : public Loom::IconButton {
public:
    FadingButton(Loom::Symbol symbol, const QString& name, Action action);

    /// Whether it shows, or is on its way to.
    bool isRevealed() const { return _isRevealed; }
    void setRevealed(bool isRevealed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _isRevealed = false;
    double _opacity = 0;
    QVariantAnimation _fade;
};

} // namespace OrvUIObject
