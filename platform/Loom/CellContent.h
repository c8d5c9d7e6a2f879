#pragma once

#include "Color.h"
#include "Font.h"
#include "TextField.h"

#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

namespace Loom {

struct CellState {
    /// In a selected row of the view that has the focus: text has the colour of selected text.
    bool isEmphasized = false;
    bool isHovered = false;
};

/// What paints a cell of a table or an outline. It is no widget: one content is set up anew for each cell in turn,
/// just before that cell is painted, clicked, edited or read out.
class CellContent {
public:
    virtual ~CellContent() = default;

    virtual void paint(QPainter& painter, const QRect& rect, const CellState& state) const = 0;
    virtual QSize sizeHint() const = 0;
    /// What the cell says: for the item model, assistive tools, and the tool tip of a cell that is too narrow.
    virtual QString displayText() const = 0;

    /// What a click, Return or Space does; empty for a cell that is no button.
    virtual std::function<void()> action() const { return {}; }
    /// The field that edits this cell, holding its value and connected to editingEnded(); null for a cell that cannot
    /// be edited.
    virtual std::unique_ptr<TextField> makeEditor() const { return nullptr; }
};

/// A line of plain text, with an optional icon before it and quiet lines below it.
class TextCell : public CellContent {
public:
    QString text;
    /// Shown while the text is empty.
    QString placeholder;
    std::vector<QString> subtitles;
    QFont font = Fonts::body();
    Color textColor = Colors::label();
    Qt::TextElideMode elideMode = Qt::ElideRight;
    Qt::Alignment alignment = Qt::AlignLeft;
    QIcon icon;
    int iconSize = 16;
    /// Empty for a cell that cannot be edited.
    std::function<std::unique_ptr<TextField>()> editorProvider;

    void paint(QPainter& painter, const QRect& rect, const CellState& state) const override;
    QSize sizeHint() const override;
    QString displayText() const override;
    std::unique_ptr<TextField> makeEditor() const override { return editorProvider ? editorProvider() : nullptr; }
};

/// A button at the left of its cell, with a chevron after its title and a bezel only under the pointer.
class ButtonCell : public CellContent {
public:
    QString title;
    Color titleColor = Colors::label();
    std::function<void()> buttonAction;

    void paint(QPainter& painter, const QRect& rect, const CellState& state) const override;
    QSize sizeHint() const override;
    QString displayText() const override { return title; }
    std::function<void()> action() const override { return buttonAction; }

private:
    QFont _font = Fonts::body();
};

} // namespace Loom
