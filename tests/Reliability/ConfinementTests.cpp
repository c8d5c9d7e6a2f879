/*
 * Puts a forged journal or a FIFO beside copies of a sample store and checks that the store
 * refuses to open or to read on. Where a journal names another file, that file and the journal
 * must both keep their content.
 */
#include "StoreCopy.h"

#include <support/base/SampleStore.h>
#include <support/base/Throws.h>

#include <QtEndian>

#include <sys/stat.h>

namespace Testing {

namespace {

/// A rollback journal that SQLite takes for hot, whose trailer names the super-journal of a transaction across
/// several files. Left as it is, SQLite would read that file as a list of journals and delete it.
QByteArray journalNaming(const QString& superJournal)
{
    // The same eight bytes begin the journal's header and end its trailer.
    const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    const QByteArray name = QFile::encodeName(superJournal);
    const auto bigEndian = [](quint32 number) {
        QByteArray bytes(4, '\0');
        qToBigEndian(number, bytes.data());
        return bytes;
    };
    // The checksum is the plain sum of the name's bytes: "ab" would give 97 + 98 = 195.
    quint32 checksum = 0;
    for (const char byte : name)
        checksum += quint32(qint32(byte));
    // SQLite keeps its lock byte at 1 GiB and stores no data in that page. With units of 512 bytes
    // this is page 2,097,153, a number that no page record can have, so it marks the
    // super-journal's name.
    constexpr quint32 pageOfTheLockByte = (1U << 30) / 512 + 1;
    // The header is filled up with zeros to 512 bytes. After the name come its length, the
    // checksum and the magic, so that the trailer can be read backwards from the end of the file.
    return magic.leftJustified(512, '\0') + bigEndian(pageOfTheLockByte) + name + bigEndian(quint32(name.size()))
           + bigEndian(checksum) + magic;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as empty, which differs from the content
    // expected below, so a deleted file fails the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Confinement, AJournalThatNamesAnotherFileLeavesItAlone)
{
    const SampleStore sample;
    // A store in WAL mode can have a rollback journal beside it too, so both modes are tried.
    for (const Journal journal : {Journal::Rollback, Journal::Wal}) {
        const StoreCopy store(StoreImage::of(sample, journal));
        const TemporaryFolder elsewhere;
        // One file lies in a different folder and the other right beside the store: being a
        // neighbour does not make a file part of it.
        for (const QString& named : {elsewhere.path("thesis.txt"), store.folderPath() + "/notes.md"}) {
            SCOPED_TRACE(named.toStdString());
            writeFile(named, "Chapter one");
            writeFile(store.path() + "-journal", journalNaming(named));

            EXPECT_THAT([&] { store.open(); },
                        throwsWith("The store's journal names another file; it was not touched."));
            EXPECT_EQ(readFile(named), "Chapter one");
            EXPECT_EQ(readFile(store.path() + "-journal"), journalNaming(named));
        }
    }
}

TEST(Confinement, FilesBesideTheStoreThatAreNoRegularFilesAreRefused)
{
    const StoreImage image = StoreImage::of(SampleStore(), Journal::Rollback);
    for (const QString suffix : {"-journal", "-wal", "-shm"}) {
        const StoreCopy store(image);
        const QString companion = store.path() + suffix;
        // A FIFO has no content of its own, and opening one to read can block until a writer
        // comes, so it has to be recognised before it is opened.
        ASSERT_EQ(mkfifo(QFile::encodeName(companion).constData(), 0600), 0);
        EXPECT_THAT([&] { store.open(); }, throwsWith("Store.sqlite" + suffix.toStdString()
                                                      + " is not a regular file, so the store is not read."));
        // The FIFO has to go first, as the integrity check would otherwise meet it as well.
        QFile::remove(companion);
        EXPECT_TRUE(store.passesIntegrityCheck());
    }

    // The reading connection to a rollback journal lasts from one action to the next, and meets the journal later.
    const StoreCopy store(image);
    const ContextRef context = store.open();
    // This fetch shows that the store was readable and leaves the reading connection in place
    // before the FIFO appears. A check made only on opening the store would miss it.
    ASSERT_FALSE(fetchAll(context, "Book").isEmpty());
    ASSERT_EQ(mkfifo(QFile::encodeName(store.path() + "-journal").constData(), 0600), 0);
    EXPECT_THAT([&] { fetchAll(context, "Genre"); },
                throwsWith("Store.sqlite-journal is not a regular file, so the store is not read."));
}

} // namespace

} // namespace Testing
