/*
 * Builds the picker from a month bar, a calendar and a date and time field. The field holds the
 * value; the calendar only mirrors and changes its date, through two connections that keep them in
 * step. date() and setDate() call view() first, because the field exists only once loadView() has
 * run. The buttons pass the result on through dateChosen().
 */
#include "DateTimePickerController.h"

#include "Button.h"
#include "Label.h"
#include "Layout.h"
#include "look/Drawing.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QEvent>
#include <QTextCharFormat>

namespace Loom {
namespace {

// A calendar without Qt's own navigation, in the colours of the look. Day cells resolve their
// colours at each painting, while the header keeps fixed ones that must be renewed.
class Calendar final : public QCalendarWidget {
public:
    Calendar()
    {
        setNavigationBarVisible(false);
        setDateEditEnabled(false);
        setVerticalHeaderFormat(NoVerticalHeader);
        setHorizontalHeaderFormat(SingleLetterDayNames);
        setAccessibleName("Calendar");
        colorHeader();
        // Qt's own cells, so that each of the seven columns can be clicked at any scale and in any font.
        setFixedSize(sizeHint());
    }

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override
    {
        const bool isSelected = date == selectedDate();
        const QRect face = rect.adjusted(3, 1, -3, -1);
        // Clears the whole cell first, as the rounded face is smaller than the cell and Qt's own
        // painting is not called.
        painter->fillRect(rect, Colors::popupBackground().resolved());
        if (isSelected || date == QDate::currentDate())
            drawRounded(*painter, face, controlRadius, isSelected ? Colors::accent() : Colors::pressedOverlay());
        // Selection comes first, so a selected day of a neighbouring month keeps the colour that
        // is readable on the accent.
        const Color color = isSelected                     ? Colors::selectedText()
                            : date.month() == monthShown() ? Colors::label()
                                                           : Colors::disabledText();
        drawTextLine(*painter, rect, locale().toString(date.day()), color, Qt::ElideNone, Qt::AlignHCenter);
    }

    void changeEvent(QEvent* event) override
    {
        // The header's format stores plain colours, which would stay as they were after a switch
        // between light and dark.
        if (event->type() == QEvent::PaletteChange)
            colorHeader();
        QCalendarWidget::changeEvent(event);
        // After the base class has handled the event, so that the hint is that of the new font or
        // style. The fixed size would otherwise keep the old measure.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            setFixedSize(sizeHint());
    }

private:
    void colorHeader()
    {
        QTextCharFormat format;
        format.setForeground(Colors::secondaryLabel().resolved());
        format.setBackground(Colors::popupBackground().resolved());
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            setWeekdayTextFormat(Qt::DayOfWeek(day), format);
    }
};

Box makeMonthBar(QCalendarWidget* calendar)
{
    auto* title = new Label({}, Fonts::headline());
    const auto showMonth = [calendar, title](int year, int month) {
        title->setText(calendar->locale().standaloneMonthName(month) + " " + QString::number(year));
    };
    // The signal comes only when the page changes, so the first title is set by hand.
    showMonth(calendar->yearShown(), calendar->monthShown());
    QObject::connect(calendar, &QCalendarWidget::currentPageChanged, title, showMonth);
    return Row{space(10), stretched(title),
               new IconButton("chevron.backward", "Previous Month", [calendar] { calendar->showPreviousMonth(); }),
               new IconButton("chevron.forward", "Next Month", [calendar] { calendar->showNextMonth(); })}
        .spacing(0);
}

} // namespace

Keel::Date DateTimePickerController::date()
{
    view();
    // Takes in text that is typed but not yet committed, so that "Set Date" reports what the user
    // sees.
    _field->interpretText();
    return Keel::Date::fromDateTime(_field->dateTime());
}

void DateTimePickerController::setDate(const Keel::Date& date)
{
    view();
    // The field shows no fraction of a second, so it must hold none.
    const QDateTime dateTime = date.toDateTime();
    // 12:30:15.250 becomes 12:30:15.000.
    _field->setDateTime(dateTime.addMSecs(-dateTime.time().msec()));
}

void DateTimePickerController::loadView()
{
    auto* calendar = new Calendar;
    _field = new QDateTimeEdit;
    _field->setDisplayFormat("yyyy-MM-dd  HH:mm:ss");
    // Qt's default minimum lies in 1752, and the year 100 is the earliest it accepts here.
    _field->setMinimumDate(QDate(100, 1, 1));
    _field->setAccessibleName("Date and Time");
    // Changes only the date and leaves the time of day. The comparison stops the echo: a date set
    // in the field selects the same day in the calendar, which then finds nothing to change.
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, _field, [this, calendar] {
        if (_field->date() != calendar->selectedDate())
            _field->setDate(calendar->selectedDate());
    });
    QObject::connect(_field, &QDateTimeEdit::dateChanged, calendar, &QCalendarWidget::setSelectedDate);

    auto* clear = new Button("Set to nil", [this] { Q_EMIT dateChosen(std::nullopt); });
    auto* set = new Button("Set Date", [this] { Q_EMIT dateChosen(date()); });
    set->setRole(Button::Role::Default);
    setView(Column{makeMonthBar(calendar), calendar, _field, Row{clear, stretch(), set}}.margins(12).makeView());
    // Must follow setView(), since setDate() asks for the view, and needs the connections so that
    // the calendar follows.
    setDate(Keel::Date::now());
}

} // namespace Loom
