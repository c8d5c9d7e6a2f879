// make-example-store MODEL STORE: writes a small lending library into a new store.

#include "Catalogue.h"

#include <Persistence/context/NSManagedObjectContext.h>
#include <Persistence/context/NSPersistentStoreCoordinator.h>
#include <Persistence/model/ModelSource.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <iostream>

using Persistence::ContextRef;
using Persistence::modelFromSource;
using Persistence::NSManagedObjectContext;
using Persistence::NSPersistentStoreCoordinator;
using Persistence::ObjectRef;
using Persistence::Value;
#include <cmath>

namespace {

// Takes fractions too: 1.5 days is 129,600 seconds back. The clock is read on each call, so the
// distance from now repeats between runs while the date itself moves along.
Keel::Date daysAgo(double days)
{
    constexpr double secondsPerDay = 24 * 60 * 60;
    return {Keel::Date::now().timeIntervalSinceReferenceDate - days * secondsPerDay};
}

// Finds the relationship by name on the object's own entity, since addObject() wants its
// description and not the key.
void relate(const ObjectRef& object, const QString& key, const ObjectRef& member)
{
    object->addObject(member, object->entity()->relationshipsByName().at(key));
}

/// Fills a context with the catalogue, and with members and loans that are the same on every run.
class Library {
public:
    explicit Library(ContextRef context)
        : _context(std::move(context))
    {}

    void fill()
    {
        // The order of the four loops matters. Books look up their authors, reading lists draw
        // from the books, and loans draw from the members, so each loop needs what the earlier
        // ones have stored.
        for (const auto& author : Catalogue::authors)
            addAuthor(author);
        for (const auto& book : Catalogue::books)
            addBook(book);
        for (const char* name : Catalogue::members)
            addMember(name);
        for (const ObjectRef& book : _books)
            addLoans(book);
    }

private:
    ObjectRef insert(const QString& entityName, const Value::Dictionary& values)
    {
        ObjectRef object = _context->insertObject(_context->managedObjectModel()->entityNamed(entityName));
        for (const auto& [key, value] : values)
            object->setValue(value, key);
        return object;
    }

    // Needs a list that is not empty. The reference points into the vector, so use it before
    // anything more is pushed there.
    const ObjectRef& anyOf(const std::vector<ObjectRef>& objects)
    {
        return objects[_random.bounded(static_cast<int>(objects.size()))];
    }

    // Makes a genre the first time its name comes up and returns the same object from then on, so
    // that books share it. References into a std::map stay valid as it grows.
    const ObjectRef& genre(const QString& name)
    {
        if (!_genres.contains(name))
            _genres[name] = insert("Genre", {{"name", name}});
        return _genres[name];
    }

    void addAuthor(const Catalogue::Author& author)
    {
        _authors[author.name] = insert("Author", {{"name", author.name},
                                                  {"country", author.country},
                                                  {"years", QString("%1–%2").arg(author.born).arg(author.died)}});
    }

    void addBook(const Catalogue::Book& book)
    {
        const QString surname = QString(book.author).section(' ', -1);
        // Read before the book is pushed, so the count is that of the books so far: the first is
        // AUS-101, the fourth BRO-104.
        const QString shelfMark = QString("%1-%2").arg(surname.left(3).toUpper()).arg(101 + _books.size());
        const QString thumbnail = QString(R"(<svg xmlns="http://www.w3.org/2000/svg"><text y="20">%1</text></svg>)");
        // For 432 pages this gives 129,600 words and a price of (699 + 100 * 5) / 100 = 11.99. The
        // upper bound of the draw is exclusive, so ratings run from 14 / 4 = 3.5 to 20 / 4 = 5 in
        // quarter steps.
        _books.push_back(insert("Book", {{"name", book.title},
                                         {"author", _authors.at(book.author)},
                                         {"year", QString::number(book.year)},
                                         {"pages", book.pages},
                                         {"wordCount", book.pages * 300},
                                         {"rating", _random.bounded(14, 21) / 4.0},
                                         {"price", (699 + 100 * std::floor(book.pages / 80.0)) / 100},
                                         {"shelfMark", shelfMark},
                                         {"website", QUrl("https://example.org/books/" + shelfMark.toLower())},
                                         {"thumbnail", thumbnail.arg(book.title).toUtf8()}}));
        for (const QString& name : QString(book.genres).split(", "))
            relate(_books.back(), "genres", genre(name));
    }

    void addMember(const QString& name)
    {
        const QString email = name.toLower().replace(' ', '.') + "@example.org";
        // The card number is too large for 32 bits and is summed in a wider type. Everyone joined
        // at least 400 days ago, before the earliest loan, which starts at most 365 days back. A
        // version 5 UUID is a hash of its input, so the same address gives the same identifier on
        // every run.
        _members.push_back(insert("Member", {{"name", name},
                                             {"email", email},
                                             {"cardNumber", 4'200'100'000 + _random.bounded(900'000)},
                                             {"joined", daysAgo(400 + _random.bounded(2500.0))},
                                             {"identifier", QUuid::createUuidV5(QUuid(), email)}}));
        // Two to six draws, as 7 is excluded. They are independent, so one book can come up twice.
        for (int count = _random.bounded(2, 7); count > 0; --count)
            relate(_members.back(), "readingList", anyOf(_books));
    }

    /// One after the other, over the past year. The last may still be running.
    void addLoans(const ObjectRef& book)
    {
        constexpr int daysAllowed = 28;
        constexpr double feePerDay = 0.25;

        // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): steps of 45 days or more, never lost to rounding.
        for (double start = 365 - _random.bounded(90.0); start > 0; start -= 45 + _random.bounded(90.0)) {
            const ObjectRef loan =
                insert("Loan", {{"book", book}, {"member", anyOf(_members)}, {"borrowed", daysAgo(start)}});
            const double days = 5 + _random.bounded(35.0);
            // A loan from 300 days ago that lasts 33.6 days came back 266.4 days ago and costs (33
            // - 28) * 0.25 = 1.25, as only whole days count. One from 20 days ago that lasts 30
            // would end in the future: it gets neither a return date nor a fee, and the book is
            // off the shelf.
            if (days < start) {
                loan->setValue(daysAgo(start - days), "returned");
                loan->setValue(std::max(0, static_cast<int>(days) - daysAllowed) * feePerDay, "lateFee");
            } else {
                book->setValue(false, "onShelf");
            }
        }
    }

    ContextRef _context;
    // Default-constructed, so it begins with the same fixed seed each time. The results repeat
    // only while the draws keep their order and number.
    QRandomGenerator _random;
    std::map<QString, ObjectRef> _authors;
    std::map<QString, ObjectRef> _genres;
    std::vector<ObjectRef> _books;
    std::vector<ObjectRef> _members;
};

void makeStore(const QString& modelPath, const QString& storePath)
{
    const auto coordinator = std::make_shared<NSPersistentStoreCoordinator>(modelFromSource(modelPath));
    // NewOnly refuses a path that already exists, so no file is overwritten. The file object lives
    // only as long as this if statement and is closed before the coordinator opens the path.
    if (QFile file(storePath); !file.open(QIODevice::NewOnly))
        throw Keel::ExceptionError(QString("%1 cannot be created: %2").arg(storePath, file.errorString()));
    coordinator->addPersistentStore({QUrl::fromLocalFile(QFileInfo(storePath).absoluteFilePath())});

    const auto context = std::make_shared<NSManagedObjectContext>(coordinator);
    Library(context).fill();
    // Everything is saved in this one step; until here the objects exist only in the context.
    context->save();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before arguments() is called, which returns the program name first and hence
    // three entries for two arguments.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "Usage: make-example-store Library.xcdatamodel STORE\n";
        return 2;
    }
    try {
        makeStore(arguments[1], arguments[2]);
    } catch (const Keel::ExceptionError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
