#pragma once

#include "Change.h"
#include "Item.h"

#include <Keel/DateStyle.h>
#include <Loom/View.h>

namespace Loom {
class IconButton;
}

namespace OrvUIObject {

class FadingButton;
class PropertyNameLabel;
class TypeIcon;

/// One row of the object editor: a property's icon, name and value, with buttons for its errors and its utilities.
/// It never touches the data. An edit is reported, and the new value comes back with the next configuration.
class ItemView final : public Loom::View {
    Q_OBJECT

public:
    struct Configuration {
        Item item;
        int maximumFractionDigits = 2;
        Keel::DateStyle dateStyle = Keel::DateStyle::Medium;
        Keel::DateStyle timeStyle = Keel::DateStyle::Medium;
    };

    enum class TabDirection { Forward, Backward };

    /// Red behind a row with errors, and otherwise the colour of updated objects behind an unsaved value.
    class BackgroundView;

    /// Icon, name and marks show once a configuration is set.
    explicit ItemView(Configuration initialConfiguration);
    explicit ItemView(Item initialItem);

    const Configuration& configuration() const { return _configuration; }
    /// A text that is being typed stays for the same property, and is committed before another takes its place.
    void setConfiguration(Configuration configuration);

    bool isHoverDetectionEnabled() const { return _isHoverDetectionEnabled; }
    void setHoverDetectionEnabled(bool isEnabled);
    bool isHovered() const { return _isHovered; }
    void setHovered(bool isHovered);

    /// The text field, the byte count or the count button.
    QWidget* control() const { return _control; }
    /// False for a row without a field that can be typed in.
    bool beginEditing();
    /// In the order in which Tab visits them.
    std::vector<QWidget*> keyViews() const;

Q_SIGNALS:
    void changed(const OrvUIObject::Change& change);
    /// The row shows its utilities button pressed until `dismissed` is called.
    void utilsRequested(const OrvUIObject::NSPropertyDescription* property, QWidget* view,
                        std::function<void()> dismissed);
    void errorsRequested(const OrvUIObject::ValidationErrorList& errors, QWidget* mark);
    void relationshipChosen(const OrvUIObject::NSRelationshipDescription* relationship);
    void fetchedPropertyChosen(const OrvUIObject::NSFetchedPropertyDescription* property);
    /// An edit has ended with Tab or Shift-Tab. Unless this moves the focus, the next key view gets it.
    void tabbed(OrvUIObject::ItemView::TabDirection direction);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void layOut();
    void applyProperty();
    void applyMarks();

    void replaceControl();
    QWidget* makeControl();
    void configureTextControl();
    void applyItem();
    void reportEdit(const QVariant& value);
    void reportCountClick();

    void showUtils();
    void updateHover();
    void setShowsUtils(bool showsUtils);

    Configuration _configuration;
    bool _isHoverDetectionEnabled = true;
    bool _isHovered = false;
    bool _showsUtils = false;

    // Owned by this view.
    BackgroundView* _backgroundView;
    Loom::View* _hoverView;
    TypeIcon* _typeIcon;
    PropertyNameLabel* _label;
    QWidget* _controlGuide;
    QWidget* _control = nullptr;
    Loom::IconButton* _errorsButton;
    FadingButton* _utilsButton;
};

class ItemView::BackgroundView final : public Loom::View {
public:
    bool hasErrors() const { return _hasErrors; }
    void setHasErrors(bool hasErrors);
    bool hasValueChange() const { return _hasValueChange; }
    void setHasValueChange(bool hasValueChange);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _hasErrors = false;
    bool _hasValueChange = false;
};

} // namespace OrvUIObject
