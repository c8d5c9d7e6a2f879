#pragma once

#include <QLineEdit>
#include <QTimer>

namespace Loom {

/// A field for a filter text. It reports after a short pause in typing, and at once on Return or when it is cleared,
/// which Escape does too. setText() reports nothing and drops a report that is waiting.
class SearchField : public QLineEdit {
    Q_OBJECT

public:
    SearchField();

Q_SIGNALS:
    void searchRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void report();

    QTimer _pause;
    QString _typedText;
};

} // namespace Loom
