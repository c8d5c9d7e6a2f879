/*
 * Supplies the raw rows of the example store as constant tables that need no set-up at run time.
 * Text alone joins the tables: a book names its author, and lists its genres in one string that
 * the filler splits. Row order counts as well, because shelf marks are numbered by a book's place
 * and the filler makes its random draws while it walks the books and members. Adding, removing or
 * moving such a row therefore changes other records too.
 */
#pragma once

/// What the example library holds. The books are real; the members are not.
namespace Catalogue {

struct Author {
    // Has to be unique, since the filler keys its author map by it. With two rows of one name both
    // authors would be stored, but the books would all link to the later one.
    const char* name;
    const char* country;
    int born;
    // Printed as it stands after the birth year, as in "1775–1817". There is no value for an
    // author who is still alive: a 0 would show up as "1775–0".
    int died;
};

struct Book {
    const char* title;
    // Must equal the name of an author row exactly, accents included; the lookup throws on a name
    // it does not find. Its last word also gives the letters of the shelf mark, so "Miguel de
    // Cervantes" yields CER.
    const char* author;
    // A number here, but stored as text.
    int year;
    // Also the source of the word count, at 300 words a page, and of the price, which rises by
    // 1.00 with every full 80 pages.
    int pages;
    // Separated by a comma and exactly one space. With another separator a name would keep the
    // stray characters and become a genre of its own.
    const char* genres;
};

// The filler stores these first, so that each book finds its author. An author without books would
// do no harm.
inline constexpr Author authors[] = {
    {"Jane Austen", "England", 1775, 1817},
    {"Charlotte Brontë", "England", 1816, 1855},
    {"Emily Brontë", "England", 1818, 1848},
    {"Lewis Carroll", "England", 1832, 1898},
    {"Willa Cather", "United States", 1873, 1947},
    {"Miguel de Cervantes", "Spain", 1547, 1616},
    {"Joseph Conrad", "Poland", 1857, 1924},
    {"Charles Dickens", "England", 1812, 1870},
    {"Fyodor Dostoevsky", "Russia", 1821, 1881},
    {"Arthur Conan Doyle", "Scotland", 1859, 1930},
    {"Alexandre Dumas", "France", 1802, 1870},
    {"George Eliot", "England", 1819, 1880},
    {"Gustave Flaubert", "France", 1821, 1880},
    {"Victor Hugo", "France", 1802, 1885},
    {"Franz Kafka", "Bohemia", 1883, 1924},
    {"Selma Lagerlöf", "Sweden", 1858, 1940},
    {"Machado de Assis", "Brazil", 1839, 1908},
    {"Herman Melville", "United States", 1819, 1891},
    {"Natsume Sōseki", "Japan", 1867, 1916},
    {"Mary Shelley", "England", 1797, 1851},
    {"Robert Louis Stevenson", "Scotland", 1850, 1894},
    {"Bram Stoker", "Ireland", 1847, 1912},
    {"Rabindranath Tagore", "India", 1861, 1941},
    {"Leo Tolstoy", "Russia", 1828, 1910},
    {"Mark Twain", "United States", 1835, 1910},
    {"Jules Verne", "France", 1828, 1905},
    {"H. G. Wells", "England", 1866, 1946},
    {"Edith Wharton", "United States", 1862, 1937},
    {"Oscar Wilde", "Ireland", 1854, 1900},
    {"Virginia Woolf", "England", 1882, 1941},
};

// The first row gets shelf number 101, the next 102 and so on, across all authors. A row put in
// the middle renumbers those below it. The table must not be empty, because reading lists are
// drawn from it.
inline constexpr Book books[] = {
    {"Pride and Prejudice", "Jane Austen", 1813, 432, "Romance, Satire"},
    {"Emma", "Jane Austen", 1815, 474, "Romance, Satire"},
    {"Persuasion", "Jane Austen", 1817, 249, "Romance"},
    {"Jane Eyre", "Charlotte Brontë", 1847, 532, "Gothic, Romance"},
    {"Villette", "Charlotte Brontë", 1853, 573, "Gothic"},
    {"Wuthering Heights", "Emily Brontë", 1847, 416, "Gothic, Romance"},
    {"Through the Looking-Glass", "Lewis Carroll", 1871, 208, "Fantasy, Children"},
    {"O Pioneers!", "Willa Cather", 1913, 176, "Realism"},
    {"My Ántonia", "Willa Cather", 1918, 232, "Realism, Historical"},
    {"Don Quixote", "Miguel de Cervantes", 1605, 1023, "Adventure, Satire"},
    {"Lord Jim", "Joseph Conrad", 1900, 400, "Adventure"},
    {"The Secret Agent", "Joseph Conrad", 1907, 304, "Mystery"},
    {"Bleak House", "Charles Dickens", 1853, 1017, "Realism, Satire"},
    {"A Tale of Two Cities", "Charles Dickens", 1859, 489, "Historical"},
    {"Great Expectations", "Charles Dickens", 1861, 505, "Realism"},
    {"Crime and Punishment", "Fyodor Dostoevsky", 1866, 671, "Realism"},
    {"The Idiot", "Fyodor Dostoevsky", 1869, 667, "Realism"},
    {"The Brothers Karamazov", "Fyodor Dostoevsky", 1880, 824, "Realism, Mystery"},
    {"A Study in Scarlet", "Arthur Conan Doyle", 1887, 144, "Mystery"},
    {"The Lost World", "Arthur Conan Doyle", 1912, 272, "Adventure, Science Fiction"},
    {"The Three Musketeers", "Alexandre Dumas", 1844, 704, "Adventure, Historical"},
    {"The Count of Monte Cristo", "Alexandre Dumas", 1846, 1276, "Adventure, Historical"},
    {"Silas Marner", "George Eliot", 1861, 230, "Realism"},
    {"Middlemarch", "George Eliot", 1872, 904, "Realism"},
    {"Madame Bovary", "Gustave Flaubert", 1857, 329, "Realism"},
    {"Les Misérables", "Victor Hugo", 1862, 1463, "Historical, Realism"},
    {"The Metamorphosis", "Franz Kafka", 1915, 96, "Modernism, Fantasy"},
    {"The Trial", "Franz Kafka", 1925, 255, "Modernism"},
    {"Gösta Berling’s Saga", "Selma Lagerlöf", 1891, 399, "Historical, Romance"},
    {"Dom Casmurro", "Machado de Assis", 1899, 288, "Realism, Satire"},
    {"Moby-Dick", "Herman Melville", 1851, 720, "Adventure"},
    {"I Am a Cat", "Natsume Sōseki", 1906, 470, "Satire"},
    {"Kokoro", "Natsume Sōseki", 1914, 248, "Modernism"},
    {"Frankenstein", "Mary Shelley", 1818, 280, "Gothic, Science Fiction"},
    {"Treasure Island", "Robert Louis Stevenson", 1883, 292, "Adventure, Children"},
    {"Kidnapped", "Robert Louis Stevenson", 1886, 288, "Adventure, Historical"},
    {"Dracula", "Bram Stoker", 1897, 418, "Gothic"},
    {"The Home and the World", "Rabindranath Tagore", 1916, 213, "Historical"},
    {"War and Peace", "Leo Tolstoy", 1869, 1392, "Historical, Realism"},
    {"Anna Karenina", "Leo Tolstoy", 1878, 864, "Realism, Romance"},
    {"The Prince and the Pauper", "Mark Twain", 1881, 240, "Historical, Children"},
    {"From the Earth to the Moon", "Jules Verne", 1865, 208, "Science Fiction"},
    {"The Mysterious Island", "Jules Verne", 1875, 723, "Adventure, Science Fiction"},
    {"The Time Machine", "H. G. Wells", 1895, 118, "Science Fiction"},
    {"The War of the Worlds", "H. G. Wells", 1898, 192, "Science Fiction"},
    {"Ethan Frome", "Edith Wharton", 1911, 128, "Realism"},
    {"The Age of Innocence", "Edith Wharton", 1920, 305, "Romance, Historical"},
    {"The Picture of Dorian Gray", "Oscar Wilde", 1890, 254, "Gothic, Fantasy"},
    {"Mrs Dalloway", "Virginia Woolf", 1925, 194, "Modernism"},
    {"To the Lighthouse", "Virginia Woolf", 1927, 209, "Modernism"},
    {"Orlando", "Virginia Woolf", 1928, 228, "Modernism, Fantasy"},
};

// Keep the names distinct: the e-mail address is built from the name and the identifier from the
// address, so a repeated name would repeat both. At least one is needed, as every loan draws a
// borrower from here.
inline constexpr const char* members[] = {
    "Amara Okafor",    "Ben Lindqvist",  "Carmen Ortega", "Daniel Novak", "Elif Demir",     "Farid Haddad",
    "Grace Whitfield", "Hana Kobayashi", "Isaac Mensah",  "Julia Brandt", "Kiran Rao",      "Lena Kowalski",
    "Mateo Rossi",     "Nora Sullivan",  "Omar Farouk",   "Priya Nair",   "Quentin Moreau", "Rosa Almeida",
    "Samuel Adler",    "Tess Vermeer",   "Umar Sheikh",   "Vera Petrova", "Wei Zhang",      "Ximena Reyes",
    "Yusuf Kaya",      "Zoe Hartley",
};

} // namespace Catalogue
