#pragma once

#include "Symbol.h"
#include "View.h"
#include "ViewController.h"

namespace Loom {

class ImageView;
class Label;

/// An empty state: a quiet text in the middle, below a symbol or an image if it has one.
class MessageView : public View {
public:
    struct Configuration {
        QString text;
        Symbol symbol;
        QIcon image;
    };

    explicit MessageView(Configuration configuration = {});

    const Configuration& configuration() const { return _configuration; }
    void setConfiguration(Configuration configuration);

private:
    Configuration _configuration;
    // Owned by this view.
    ImageView* _imageView;
    Label* _label;
};

/// A controller of a MessageView: `MessageVC _empty{{.text = "No Object Selected", .symbol = "cube"}};`
class MessageVC : public ViewController {
public:
    using Configuration = MessageView::Configuration;

    explicit MessageVC(Configuration configuration);

    const Configuration& configuration() const { return _configuration; }

protected:
    void loadView() override;

private:
    Configuration _configuration;
};

} // namespace Loom
