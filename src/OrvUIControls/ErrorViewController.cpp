/*
 * Lays out a fixed headline over one wrapping label, and fills that label with the joined text of
 * the errors passed in.
 */
#include "ErrorViewController.h"

#include <Loom/Layout.h>
#include <Persistence/predicate/NSPredicate.h>

namespace OrvUIControls {

ErrorView::ErrorView()
    : _messageLabel(Loom::Label::wrapping())
{
    auto* titleLabel = new Loom::Label("Validation Error", Loom::Fonts::headline());
    titleLabel->setElideMode(Qt::ElideNone);
    _messageLabel->setPreferredMaxLayoutWidth(300);
    Loom::Column{titleLabel, _messageLabel}.margins(21).spacing(12).attachTo(this);
}

void ErrorView::configure(const std::vector<OrvKit::ValidationError>& errors)
{
    // One list gathers the lines of all errors, so a call replaces the text of the one before, and
    // an empty vector leaves the label blank.
    QStringList lines;
    for (const auto& error : errors) {
        lines.append(error.localizedDescription);
        if (error.predicate)
            lines.append({"", "Validation Predicate:", "", error.predicate->predicateFormat()});
    }
    _messageLabel->setText(lines.join('\n'));
}

} // namespace OrvUIControls
