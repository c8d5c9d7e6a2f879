#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Loom {

/// The owner of one view, which it makes on first use. Containers only show that view, and hand it back.
/// Hold child controllers as members; when one goes, its view leaves wherever it was shown.
/// A controller reports with signals; whoever listens connects with itself as the context.
class ViewController : public QObject {
    Q_OBJECT

public:
    ViewController() = default;
    /// An edit that is still pending in the view is dropped, so that nothing calls back.
    ~ViewController() override;

    /// A controller that owns a ready-made view.
    static std::unique_ptr<ViewController> view(QWidget* view);

    /// The first call runs loadView() and then viewDidLoad().
    QWidget* view();
    bool isViewLoaded() const { return !_view.isNull(); }

    const QString& title() const { return _title; }
    void setTitle(QString title) { _title = std::move(title); }

protected:
    /// Must call setView(). This one makes an empty View.
    virtual void loadView();
    virtual void viewDidLoad() {}
    /// Runs after viewDidLoad(), and on each change of a configured controller's configuration once it has a view.
    virtual void applyConfiguration() {}

    /// Takes ownership, and returns the view: `_container = setView(new ContainerView);`
    template <typename Widget>
    Widget* setView(Widget* view)
    {
        _view = view;
        return view;
    }

private:
    QPointer<QWidget> _view;
    QString _title;
};

/// A view controller that shows an optional configuration. One that is set before the view loads is applied when it
/// loads, and one set later at once, by applyConfiguration().
template <typename ConfigurationType>
class ConfiguredViewController : public ViewController {
public:
    using Configuration = ConfigurationType;

    const std::optional<Configuration>& configuration() const { return _configuration; }
    void setConfiguration(std::optional<Configuration> configuration)
    {
        _configuration = std::move(configuration);
        if (isViewLoaded())
            applyConfiguration();
    }

private:
    std::optional<Configuration> _configuration;
};

} // namespace Loom
