#pragma once

#include "TestStore.h"

namespace Testing {

using Persistence::ObjectRef;

/// A small lending library whose model has every feature, with a little saved data.
///
///     Person (abstract)  name (required, 1 to 60 characters), email (a pattern), birthday, friends <<->> friends
///       Author           books <->> author, bookCount (derived)
///       Member           card <-> holder (cascade), readingList (ordered) <<->> readers,
///                        favourite and wishlist (to one and to many, without inverse)
///     Book               title (required), isbn (unique), pages (16 bits, 1 to 5000), copies (32 bits, default 1),
///                        words (64 bits), price (decimal), rating (float, 0 to 5), weight (double), isAvailable,
///                        published, identifier (UUID), link (URI), cover (binary, external), layout (transformable),
///                        note (transient), author, publisher, readers, chapters (ordered, cascade) <->> book,
///                        genres <<->> books, bySameAuthor (fetched)
///     Publisher          name, books (deny)
///     Chapter (title, book)   Genre (name, books)   Card (number, holder)
///     Templates          AvailableBooks, LongBooks (500 pages or more)
///
/// The books, in the order of their keys:
///
///     The Salt Road      Mara Ellison   312  available  3 chapters; the only one with every attribute set
///     Winter Orchard     Mara Ellison   548             2 chapters
///     A Map of Tides     Tomás Ibarra   204  available
///     Glass & Ember      Mara Ellison   671  available
///     Field Notes        nothing but its title and ISBN
///
/// The third author, Noor Haddad, has no book. Of the members, Ada Lindqvist has a card, a favourite, two books on
/// her reading list, one on her wishlist and a friend; that is Ben Okafor, who has nothing else.
class SampleStore : public TestStore {
public:
    enum class Content { Filled, Empty };

    explicit SampleStore(Content content = Content::Filled);

    ObjectRef book(const QString& title) const { return find("Book.title", title); }
    ObjectRef person(const QString& name) const { return find("Person.name", name); }

private:
    void addBooks();
    void addMembers();
};

} // namespace Testing
