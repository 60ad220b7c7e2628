// make_shop: fills a copy of the business database template with a large, realistic shop.
//
// Usage: make_shop <template.mdb> <out.mdb> [seed] [documents]
//
// Copies the template to <out.mdb> (replacing a file already there) and fills it with ten
// years of a busy shop: about 5,000 customers, 8,000 vehicles, 3,000 items, 14 tax rates,
// 100,000 documents with 600,000 item lines and 80,000 payments. A smaller or larger count of
// documents spreads over the same ten years, with the same customers, vehicles and items.
// The same seed (default 1) and count always give the same file: every choice comes from
// std::mt19937 and our own arithmetic on its raw numbers, and the shop's "today" is fixed at
// 2025-06-30, never the clock.
//
// The values follow the program's own rules, so the program sees a shop it could have made:
// money text with two decimals, line total = sell price x quantity, the document totals and
// tax computed as a save computes them, balance = total - payments (most invoices paid to
// "0.00", with the date paid), dates as ISO text, and the setup row's counters left just
// above the highest numbers used.

#include "shared/tables.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- Random choices, the same on every library: only the engine's raw output is used.

class Random
{
public:
    // One engine feeds every choice in the program, so the output depends on the exact sequence of
    // calls. Adding, removing or reordering any draw anywhere shifts every later value for the
    // same seed. Only the raw 32-bit outputs of std::mt19937 are used, never the library's
    // distributions, whose results may differ between standard libraries.
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // 0 <= result < n.
    std::uint32_t below(std::uint32_t n)
    {
        // Scales a raw 32-bit number into [0, n) by multiplying and keeping the high 32 bits,
        // instead of taking a remainder. For n = 1000, a raw value of 2^31 gives 500; below(0)
        // yields 0.
        return static_cast<std::uint32_t>((std::uint64_t(engine_()) * n) >> 32);
    }
    // lo <= result <= hi.
    long long between(long long lo, long long hi)
    {
        // The span hi - lo + 1 must fit in 32 bits; the widest span any call here asks for is ten
        // million. For example, between(200, 989) draws below(790) and adds 200.
        return lo + below(static_cast<std::uint32_t>(hi - lo + 1));
    }
    // True with a probability of perMille / 1000.
    bool chance(int perMille) { return int(below(1000)) < perMille; }
    // A fraction in [0, 1).
    double unit() { return engine_() / 4294967296.0; }

    // N is the array's length taken from its type, so any word list can grow or shrink without
    // changing a caller.
    template <typename T, std::size_t N> const T &pick(const T (&items)[N])
    {
        return items[below(N)];
    }

private:
    // Seeded once; it advances with every draw made anywhere in ShopMaker.
    std::mt19937 engine_;
};

// ---- Dates as days since 1970-01-01, converted by plain civil-calendar arithmetic.

long long daysFromCivil(int y, int m, int d)
{
    // Counts years from March, so the leap day falls at the end of a year: January and February
    // belong to the previous year. The date then splits into 400-year eras of 146097 days, and
    // 719468 moves the origin to day 0. Example: (1970, 3, 1) gives era 4, year of era 370, day of
    // year 0 and day of era 135139; 4 * 146097 + 135139 - 719468 = 59.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string isoDate(long long days)
{
    // The inverse of daysFromCivil: it shifts to the March-based origin, then finds the era, the
    // year within it, the day of that year, and the month counted from March. Day 59 gives day of
    // era 135139, year of era 370, day of year 0 and month index 0. That is month 3, day 1:
    // "1970-03-01".
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    // 48 bytes hold the widest year a long long can print, plus the month and day, so snprintf
    // never cuts the text.
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", y, m, d);
    return text;
}

int weekday(long long days) // 0 = Sunday
{
    // days % 7 is negative for days before day 0, so adding 11 keeps the sum positive before the
    // final % 7. Using 11 rather than 7 also puts day 0 at 4, a Thursday.
    return int(((days % 7) + 11) % 7);
}

// Every open, close, payment and service day is kept at or below kToday. kFirstDay is 3652 days
// earlier, so documents fall in the 3653 days from kFirstDay to kToday inclusive.
const long long kToday = daysFromCivil(2025, 6, 30);
const long long kFirstDay = kToday - 3652;

// ---- Money in whole cents, written as the "fixed" format writes it.

// a / b rounded with halves away from zero; b > 0.
long long divideRounded(long long a, long long b)
{
    // Rounds the magnitude and then restores the sign, so halves go away from zero on both sides:
    // 15 / 10 gives 2, -15 / 10 gives -2, and 14 / 10 gives 1. The callers pass b as 2, 10, 100,
    // 200, 1000 or 10000.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

std::string money(long long cents)
{
    char text[32];
    // The sign is printed apart from the magnitude, so amounts from -0.99 to -0.01 keep their
    // minus. For example, -5 cents prints "-0.05", 123456 prints "1234.56" and zero prints "0.00".
    const long long whole = std::llabs(cents);
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", whole / 100,
                  whole % 100);
    return text;
}

// A number written plainly, as the program's number form writes it: "12.5", "4", "0.089".
std::string plainNumber(double value)
{
    char text[40];
    // Fifteen significant digits hide a double's binary rounding tail, and %g drops trailing
    // zeros. So the sum 0.024 + 0.065 prints as "0.089", and 4.0 prints as "4".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// A meter reading held in tenths, in number form.
std::string meterText(long long tenths)
{
    // Whole readings print without a decimal point: 120 tenths gives "12", and 12345 tenths gives
    // "1234.5". Readings here are never negative, because meter bases start at zero or more and
    // only grow from kFirstDay.
    return tenths % 10 == 0 ? std::to_string(tenths / 10)
                            : std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Truncates to the column width, then strips trailing spaces, so a cut landing just after a space
// leaves no blank at the end. Shorter text only loses its trailing spaces.
std::string cut(std::string text, std::size_t length)
{
    if (text.size() > length)
        text.resize(length);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// ---- One prepared INSERT per table, its values set by column name from the table record.

class Inserter
{
public:
    // Builds one INSERT naming every column of the table record in order, with one ? per column,
    // so column i is parameter i + 1. A failed prepare leaves statement_ null; ready() reports
    // this, and every caller checks it before the first insert.
    Inserter(sqlite3 *db, const char *table, std::span<const qm::Column> columns)
        : db_(db), columns_(columns), texts_(columns.size()), numbers_(columns.size()),
          kinds_(columns.size(), Null)
    {
        std::string names, marks;
        for (const auto &column : columns) {
            names += (names.empty() ? "" : ", ") + std::string(column.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        const std::string sql =
            "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    // sqlite3_finalize treats a null statement as a no-op, so a failed prepare needs no special
    // case here.
    ~Inserter() { sqlite3_finalize(statement_); }
    // A copy would finalize the same statement twice.
    Inserter(const Inserter &) = delete;
    Inserter &operator=(const Inserter &) = delete;

    bool ready() const { return statement_ != nullptr; }

    // The string stays in texts_ until the next text for this column replaces it. insert() binds
    // it with SQLITE_STATIC, which relies on that storage staying put until the step is done.
    void text(const char *column, std::string value)
    {
        const std::size_t i = indexOf(column);
        texts_[i] = std::move(value);
        kinds_[i] = Text;
    }
    void number(const char *column, double value)
    {
        const std::size_t i = indexOf(column);
        numbers_[i] = value;
        kinds_[i] = Number;
    }

    // Inserts the row and clears the values for the next one; false when SQLite refused it.
    bool insert()
    {
        // Every column is bound on every row. A column given no value since the last insert goes
        // in as NULL, so a skipped field, such as an open document's close date or an item without
        // notes, ends up empty instead of repeating the previous row's value.
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const int at = int(i) + 1;
            if (kinds_[i] == Text)
                sqlite3_bind_text(statement_, at, texts_[i].data(), int(texts_[i].size()),
                                  SQLITE_STATIC);
            else if (kinds_[i] == Number)
                sqlite3_bind_double(statement_, at, numbers_[i]);
            else
                sqlite3_bind_null(statement_, at);
        }
        const bool done = sqlite3_step(statement_) == SQLITE_DONE;
        // Resetting lets the same prepared statement run again for the next row; every binding is
        // replaced on the next call.
        sqlite3_reset(statement_);
        // Only the kinds are cleared. Old strings stay in texts_, but they are never bound while
        // their kind is Null.
        std::fill(kinds_.begin(), kinds_.end(), Null);
        return done;
    }

private:
    enum Kind : char { Null, Text, Number };

    // Tries pointer equality first, then a string compare, and aborts on a name the record lacks.
    // A wrong column name is a bug in this program, not bad data, so it stops loudly instead of
    // writing a row without the value.
    std::size_t indexOf(const char *column) const
    {
        // The names come from the same records, so the pointer usually matches at once.
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].name == column)
                return i;
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (std::strcmp(columns_[i].name, column) == 0)
                return i;
        }
        std::fprintf(stderr, "make_shop: no column %s\n", column);
        std::abort();
    }

    sqlite3 *db_;
    sqlite3_stmt *statement_ = nullptr;
    std::span<const qm::Column> columns_;
    std::vector<std::string> texts_;
    std::vector<double> numbers_;
    // One entry per column, parallel to texts_ and numbers_; it says which of the two insert()
    // binds, or neither.
    std::vector<Kind> kinds_;
};

// ---- Word lists.

const char *const kFirstNames[] = {
    "James",   "Mary",    "Robert",  "Patricia", "John",    "Jennifer", "Michael", "Linda",
    "David",   "Susan",   "William", "Karen",    "Richard", "Nancy",    "Joseph",  "Lisa",
    "Thomas",  "Betty",   "Charles", "Sandra",   "Daniel",  "Ashley",   "Matthew", "Donna",
    "Anthony", "Emily",   "Mark",    "Michelle", "Steven",  "Carol",    "Paul",    "Amanda",
    "Andrew",  "Melissa", "Kenneth", "Deborah",  "Joshua",  "Rebecca",  "Kevin",   "Laura",
    "Brian",   "Sharon",  "Gary",    "Cynthia",  "Timothy", "Kathleen", "Jose",    "Amy",
    "Larry",   "Angela",  "Jeffrey", "Shirley",  "Frank",   "Brenda",   "Scott",   "Pamela",
    "Eric",    "Nicole",  "Dale",    "Ruth",     "Wayne",   "Marlene",  "Duane",   "Carla",
    "Rodney",  "Vickie",  "Curtis",  "Darlene",  "Travis",  "Tammy",    "Dustin",  "Kristin",
};

const char *const kLastNames[] = {
    "Smith",     "Johnson",   "Williams",  "Brown",    "Jones",    "Miller",   "Davis",
    "Wilson",    "Anderson",  "Taylor",    "Thomas",   "Moore",    "Martin",   "Jackson",
    "Thompson",  "White",     "Harris",    "Clark",    "Lewis",    "Robinson", "Walker",
    "Young",     "Allen",     "King",      "Wright",   "Scott",    "Hill",     "Green",
    "Adams",     "Nelson",    "Baker",     "Hall",     "Campbell", "Mitchell", "Carter",
    "Roberts",   "Phillips",  "Evans",     "Turner",   "Parker",   "Collins",  "Edwards",
    "Stewart",   "Morris",    "Murphy",    "Cook",     "Rogers",   "Peterson", "Olson",
    "Larson",    "Hansen",    "Johansen",  "Swanson",  "Lindgren", "Nygaard",  "OBrien",
    "OConnor",   "McDonald",  "McKenzie",  "Schmidt",  "Schultz",  "Weber",    "Becker",
    "Hoffman",   "Koch",      "Richter",   "Klein",    "Wagner",   "Yamamoto", "Nakamura",
    "Garcia",    "Martinez",  "Hernandez", "Lopez",    "Gonzalez", "Ramirez",  "Torres",
    "Flores",    "Rivera",    "Gomez",     "Diaz",     "Reyes",    "Cruz",     "Morales",
    "Bergstrom", "Lundquist", "Halvorsen", "Kowalski", "Nowak",    "Duchene",  "Fontaine",
};

const char *const kBusinessSuffixes[] = {
    "Farms",    "Logging",  "Construction", "Excavating", "Trucking", "Landscaping",
    "Paving",   "Plumbing", "Electric",     "Ranch",      "Nursery",  "Grain Co",
    "Orchards", "Hauling",  "Concrete",     "Roofing",    "Lumber",   "Supply",
};

const char *const kPlaceWords[] = {
    "Inland",        "Cascade",  "Palouse",   "Columbia",  "Evergreen",  "North Idaho",
    "Big Sky",       "Valley",   "Summit",    "Silver",    "Pine Ridge", "Timberline",
    "Blue Mountain", "Lakeland", "Riverside", "Northwest", "Basin",      "Hilltop",
};

const char *const kIndustries[] = {
    "Rental",        "Waste Services", "Builders", "Materials", "Distributing",
    "Transport",     "Fleet Services", "Produce",  "Storage",   "Recycling",
    "Property Mgmt", "Equipment",      "Beverage", "Foods",     "Cold Storage",
};

const char *const kStreets[] = {
    "Sprague",  "Trent",  "Division", "Monroe",    "Market",  "Argonne",  "Pines",
    "Sullivan", "Barker", "Francis",  "Wellesley", "Mission", "Broadway", "Fancher",
    "Havana",   "Freya",  "Regal",    "Hawthorne", "Nevada",  "Lincoln",  "Government",
    "Seltice",  "Ramsey", "Kathleen", "Appleway",  "Prairie", "Hayden",   "Wall",
};

const char *const kStreetKinds[] = {"Ave", "St", "Rd", "Blvd", "Way", "Dr", "Ln", "Hwy"};
// Empty entries mean no direction, and repeats weight the draw: three of nine addresses get none,
// and E and N each come up twice as often as S or W.
const char *const kDirections[] = {"N", "S", "E", "W", "", "", "", "E", "N"};

// A city, state and zip, the phone area code used for customers there, and the tax rate charged
// there.
struct Place
{
    const char *city;
    const char *state;
    const char *zip;
    const char *area;
    // Indexes both kRates and rates_, which makeRates fills in the same order.
    int rate; // index into kRates
};

// A tax location with its code, its local and state rates and its state. The total rate is always
// the sum of the two rates.
struct RateSpec
{
    const char *location;
    const char *code;
    int local10k; // local rate in ten-thousandths: 240 is .024
    int state10k;
    const char *state;
};

// Order matters: Place entries refer to rates by position. The first entry also serves documents
// without a customer and the setup row's defaults.
const RateSpec kRates[] = {
    {"Spokane City", "3210", 240, 650, "WA"},
    {"Spokane Valley", "3213", 240, 650, "WA"},
    {"Spokane County Unincorp", "3200", 210, 650, "WA"},
    {"Cheney", "3202", 230, 650, "WA"},
    {"Airway Heights", "3201", 240, 650, "WA"},
    {"Liberty Lake", "3215", 240, 650, "WA"},
    {"Deer Park", "3203", 210, 650, "WA"},
    {"Medical Lake", "3205", 210, 650, "WA"},
    {"Pullman", "3805", 150, 650, "WA"},
    {"Colfax", "3802", 140, 650, "WA"},
    {"Kootenai County ID", "ID-28", 0, 600, "ID"},
    {"Bonner County ID", "ID-09", 0, 600, "ID"},
    {"Latah County ID", "ID-35", 0, 600, "ID"},
    {"Out of State", "9999", 0, 0, "MT"},
};

const Place kPlaces[] = {
    {"Spokane", "WA", "99201", "509", 0},        {"Spokane", "WA", "99205", "509", 0},
    {"Spokane", "WA", "99207", "509", 0},        {"Spokane", "WA", "99208", "509", 0},
    {"Spokane", "WA", "99223", "509", 0},        {"Spokane", "WA", "99224", "509", 0},
    {"Spokane Valley", "WA", "99206", "509", 1}, {"Spokane Valley", "WA", "99212", "509", 1},
    {"Spokane Valley", "WA", "99216", "509", 1}, {"Spokane Valley", "WA", "99037", "509", 1},
    {"Mead", "WA", "99021", "509", 2},           {"Nine Mile Falls", "WA", "99026", "509", 2},
    {"Cheney", "WA", "99004", "509", 3},         {"Airway Heights", "WA", "99001", "509", 4},
    {"Liberty Lake", "WA", "99019", "509", 5},   {"Deer Park", "WA", "99006", "509", 6},
    {"Medical Lake", "WA", "99022", "509", 7},   {"Pullman", "WA", "99163", "509", 8},
    {"Colfax", "WA", "99111", "509", 9},         {"Coeur d'Alene", "ID", "83814", "208", 10},
    {"Coeur d'Alene", "ID", "83815", "208", 10}, {"Post Falls", "ID", "83854", "208", 10},
    {"Hayden", "ID", "83835", "208", 10},        {"Rathdrum", "ID", "83858", "208", 10},
    {"Sandpoint", "ID", "83864", "208", 11},     {"Moscow", "ID", "83843", "208", 12},
    {"Missoula", "MT", "59801", "406", 13},
};

const char *const kRoadMakes[] = {"Ford",         "Chevrolet", "GMC",           "Dodge",
                                  "Ram",          "Toyota",    "Honda",         "Nissan",
                                  "Freightliner", "Kenworth",  "International", "Peterbilt",
                                  "Isuzu",        "Hino",      "Subaru",        "Jeep"};
const char *const kRoadModels[] = {
    "F-150",  "F-250",    "F-350",   "F-550",   "Silverado", "Sierra",   "2500HD",   "Tacoma",
    "Tundra", "Ranger",   "Transit", "Express", "ProMaster", "NPR",      "M2 106",   "T370",
    "4300",   "Cascadia", "Camry",   "Outback", "Civic",     "Frontier", "Wrangler", "Explorer"};
const char *const kRoadEngines[] = {"5.4L V8",      "6.0L Diesel",  "6.7L Power Stroke",
                                    "5.3L V8",      "6.6L Duramax", "3.5L EcoBoost",
                                    "2.7L 4cyl",    "5.9L Cummins", "Cummins ISB 6.7",
                                    "Detroit DD13", "2.5L 4cyl",    "3.6L V6"};
const char *const kMachineMakes[] = {"Hyster",      "Yale",       "Toyota", "Clark",
                                     "Caterpillar", "Komatsu",    "Bobcat", "JLG",
                                     "Genie",       "Mitsubishi", "Crown",  "Doosan"};
const char *const kMachineModels[] = {"H50FT",  "GLP050VX", "8FGU25", "C500-Y40", "GC25K",
                                      "FG25T",  "S650",     "T770",   "GS-1930",  "1930ES",
                                      "FC5200", "G25E",     "H80FT",  "GDP070",   "E60Z"};
const char *const kMachineEngines[] = {"Mazda FE LP",  "GM 4.3L LP",    "Kubota V2403",
                                       "Toyota 4Y LP", "Nissan K25 LP", "Electric 36V",
                                       "Electric 48V", "Yanmar 3TNV88", "PSI 2.4L LP"};
const char *const kMasts[] = {"2-stage 130 in", "3-stage 189 in", "3-stage 240 in",
                              "Triplex 187",    "Duplex 152",     "Quad 270 in"};
const char *const kAttachments[] = {"Side shift",    "Fork positioner", "Paper roll clamp",
                                    "Carton clamp",  "Rotator",         "Side shift, 60 in forks",
                                    "Bucket, 72 in", "Pallet forks"};

const char *const kLaborLines[] = {
    "Performed scheduled PM service per checklist.",
    "Changed engine oil and filter, lubed chassis.",
    "Replaced air and fuel filters.",
    "Inspected brakes, adjusted rear shoes.",
    "Replaced front brake pads and resurfaced rotors.",
    "Diagnosed check engine light, code P0171, found vacuum leak at intake boot.",
    "Replaced serpentine belt and idler pulley.",
    "Flushed cooling system, pressure tested, no leaks found.",
    "Replaced batteries, cleaned terminals, tested charging system.",
    "Inspected mast chains and rollers, adjusted chain tension.",
    "Replaced hydraulic filter and topped off fluid.",
    "Replaced LP regulator diaphragm, set idle and mixture.",
    "Tires: replaced two drive tires, pressed on new solids.",
    "Checked all fluid levels and topped off.",
    "Road tested, no problems found.",
    "Customer states noise from front end; found worn lower ball joint, replaced.",
    "Replaced wiper blades and headlamp bulb.",
    "Performed DOT annual inspection, all items pass.",
    "Replaced leaking hydraulic hose on tilt cylinder.",
    "Recommend replacing rear tires at next service.",
    "Cleaned and adjusted parking brake.",
    "Replaced thermostat and gasket, refilled coolant.",
};

const char *const kPrivateNotes[] = {
    "Call before doing any work over $500.",
    "Customer picks up after 4 pm.",
    "Warranty on the battery, keep the receipt.",
    "Slow pay - get a deposit on the next job.",
    "Fleet manager: ask for the PO number on every order.",
    "Keys in the drop box.",
};

// A family of catalogue parts. It holds the number prefix, the word that starts each description,
// the fitments drawn to finish the description, a cost range in cents and the category's share of
// the non-service items.
struct Category
{
    const char *prefix;
    const char *what;
    const char *const *fits;
    // Must equal the length of the array fits points to: 12 for the road and machine lists, 9 for
    // fluids.
    int fitCount;
    int costLow; // cents
    int costHigh;
    int share;  // of 1000 items
    bool fluid; // sold by the quart or gallon
};

const char *const kRoadFits[] = {"Ford 5.4L",  "Ford 6.7L",   "Chevy 5.3L", "Duramax",
                                 "Cummins",    "Toyota 2.7L", "Dodge 5.7L", "Honda 2.4L",
                                 "Intl DT466", "Nissan 4.0L", "Universal",  "Freightliner M2"};
const char *const kMachineFits[] = {"Hyster H50", "Yale GLP050", "Toyota 8FG",   "Clark C500",
                                    "Cat GC25",   "Bobcat S650", "Kubota V2403", "Mazda FE",
                                    "GM 4.3L",    "Universal",   "Genie GS",     "JLG 1930"};
const char *const kFluidFits[] = {"5W-30 qt",    "15W-40 qt",   "10W-30 qt",
                                  "AW32 gal",    "AW46 gal",    "ATF qt",
                                  "Coolant gal", "DEF 2.5 gal", "Gear 80W-90 qt"};

// The shares add up to 1000. Categories whose fits is kMachineFits go to the machine pool; all
// others, fluids included, go to the road pool.
const Category kCategories[] = {
    {"OF", "Oil Filter", kRoadFits, 12, 350, 1800, 90, false},
    {"OFM", "Oil Filter", kMachineFits, 12, 450, 2400, 60, false},
    {"AF", "Air Filter", kRoadFits, 12, 800, 4500, 70, false},
    {"AFM", "Air Filter", kMachineFits, 12, 1200, 6500, 50, false},
    {"FF", "Fuel Filter", kRoadFits, 12, 600, 4200, 50, false},
    {"HF", "Hydraulic Filter", kMachineFits, 12, 1500, 7500, 50, false},
    {"BLT", "Belt", kRoadFits, 12, 1200, 6000, 60, false},
    {"HOS", "Hose", kMachineFits, 12, 800, 9500, 70, false},
    {"BP", "Brake Pad Set", kRoadFits, 12, 2500, 11000, 60, false},
    {"BR", "Brake Rotor", kRoadFits, 12, 3500, 16000, 40, false},
    {"SP", "Spark Plug", kRoadFits, 12, 200, 1400, 40, false},
    {"BAT", "Battery", kRoadFits, 12, 6500, 24000, 30, false},
    {"BLB", "Bulb", kRoadFits, 12, 150, 2500, 30, false},
    {"WB", "Wiper Blade", kRoadFits, 12, 400, 2200, 20, false},
    {"CH", "Mast Chain", kMachineFits, 12, 9000, 45000, 30, false},
    {"SEAL", "Seal Kit", kMachineFits, 12, 1500, 12000, 60, false},
    {"TIR", "Solid Tire", kMachineFits, 12, 9000, 38000, 40, false},
    {"LP", "LP Regulator", kMachineFits, 12, 12000, 42000, 20, false},
    {"SW", "Switch", kMachineFits, 12, 800, 9000, 50, false},
    {"FL", "Fluid", kFluidFits, 9, 300, 4500, 40, true},
    {"MISC", "Fastener Kit", kRoadFits, 12, 150, 2500, 40, false},
};

// ---- The shop in memory.

struct TaxRate
{
    // The record number and the three rates as text, made once and copied onto each customer,
    // document and the setup row, so all of them carry the same strings.
    std::string record;
    RateSpec spec;
    std::string local, state, total; // as posted to customers: 0.024, 0.065, 0.089
};

struct Customer
{
    std::string record;
    std::string name, address1, address2, city, state, zip, phone, fax, contact;
    std::string nameShip, address1Ship, address2Ship, cityShip, stateShip, zipShip, phoneShip,
        faxShip, contactShip;
    bool taxable = true;
    std::string exemptNumber, exemptState;
    int rate = 0;
    // 24 for fleets, 5 for regular businesses and 1 for everyone else. pickCustomer draws in
    // proportion to it, both for vehicle owners and for documents.
    int weight = 1; // how often the customer brings work
    // Indices into vehicles_, in planning order; a customer may have none.
    std::vector<int> vehicles;
};

struct Vehicle
{
    // Built in memory by planVehicles and updated by makeDocuments with the days it was seen and
    // serviced. It is written only at the end, by writeVehicles.
    std::string record;
    bool machine = false;
    std::string make, model, serial, unit, engine, mast, attachments, commonParts;
    long long meterBase = 0;   // tenths at kFirstDay
    long long meterPerDay = 0; // tenths per day
    std::string interval, intervalTime;
    int owner = -1;
    std::string ownedBy;
    // -1 until a document picks the vehicle; writeVehicles fills in any still unset.
    long long lastSeen = -1;
    long long lastService = -1;

    // A straight-line meter. With a base of 1000 tenths and 5 tenths a day, 100 days after
    // kFirstDay it reads 1000 + 5 * 100 = 1500 tenths, shown as "150".
    long long meterOn(long long day) const { return meterBase + meterPerDay * (day - kFirstDay); }
};

struct Item
{
    // sell is today's price, and documents scale it down for earlier days. The labor and machine
    // flags decide which pool the item joins: labour, machine parts or road parts.
    std::string record, number, description, markUp, notes;
    long long cost = 0, sell = 0; // cents, today's prices
    bool labor = false, fluid = false, machine = false;
};

// Only what the summary line prints. paidInFull counts closed documents whose balance ends at
// zero.
struct Counts
{
    long long customers = 0, vehicles = 0, items = 0, rates = 0, documents = 0, lines = 0,
              payments = 0, paidInFull = 0;
};

// Generates the shop in memory and writes each table through an Inserter, using the one database
// handle inside the transaction main opens. make() runs the steps in the only order the data
// allows.
class ShopMaker
{
public:
    ShopMaker(sqlite3 *db, std::uint32_t seed, int documents)
        : db_(db), random_(seed), documents_(documents)
    {
    }

    bool make();
    const Counts &counts() const { return counts_; }
    const std::string &failure() const { return failure_; }

private:
    bool readCounters();
    bool makeRates();
    bool makeCustomers();
    void planVehicles();
    bool makeItems();
    bool makeDocuments();
    bool writeVehicles();
    bool writeSetup();

    std::string personName();
    std::string phone(const char *area);
    std::string street();
    int pickCustomer();
    int pickItem(bool machine);
    bool fail(const std::string &what);

    sqlite3 *db_;
    Random random_;
    int documents_;
    Counts counts_;
    std::string failure_;

    // Next numbers of the eight counters, in the order of the setup record's counters.
    long long next_[8] = {};
    // Index names for next_. The order must match the setup record's counter list, since both
    // readCounters and writeSetup walk it by position.
    enum {
        DocumentNumber,
        DocumentRecord,
        VehicleRecord,
        CustomerRecord,
        RateRecord,
        PaymentRecord,
        ItemRecord,
        LineRecord
    };

    std::vector<TaxRate> rates_;
    std::vector<Customer> customers_;
    std::vector<long long> customerWeights_; // running sums
    std::vector<Vehicle> vehicles_;
    std::vector<Item> items_;
    // Indices into items_, split by the flags each item was added with.
    std::vector<int> roadItems_, machineItems_, laborItems_;
};

// Records the step that failed, with SQLite's latest message, and returns false. A caller can then
// write return fail(...), and the && chain in make() stops at the first failing step.
bool ShopMaker::fail(const std::string &what)
{
    failure_ = what + ": " + sqlite3_errmsg(db_);
    return false;
}

std::string ShopMaker::personName()
{
    return std::string(random_.pick(kFirstNames)) + " " + random_.pick(kLastNames);
}

std::string ShopMaker::phone(const char *area)
{
    char text[32];
    // The exchange starts at 200, so it never begins with 0 or 1. The line number is padded to
    // four digits, so 7 prints as 0007.
    std::snprintf(text, sizeof text, "(%s) %03lld-%04lld", area, random_.between(200, 989),
                  random_.between(0, 9999));
    return text;
}

std::string ShopMaker::street()
{
    // Number, optional direction, street name and kind, separated by single spaces. An empty
    // direction adds no extra space.
    std::string direction = random_.pick(kDirections);
    return std::to_string(random_.between(100, 21999)) + " " +
           (direction.empty() ? "" : direction + " ") + random_.pick(kStreets) + " " +
           random_.pick(kStreetKinds);
}

bool ShopMaker::readCounters()
{
    sqlite3_stmt *statement = nullptr;
    // Selects the eight next-number columns in counter order, so column i lands in next_[i]. Only
    // the first row returned is read.
    std::string sql = "SELECT ";
    for (int i = 0; i < 8; ++i)
        sql += std::string(i ? ", " : "") + qm::CustomSetupTable::Counters[i].next;
    sql += std::string(" FROM ") + qm::CustomSetupTable::Table;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return fail("reading the setup row");
    const bool row = sqlite3_step(statement) == SQLITE_ROW;
    for (int i = 0; row && i < 8; ++i)
        next_[i] = sqlite3_column_int64(statement, i);
    sqlite3_finalize(statement);
    // Without a row there are no counters to continue from, so the run stops here.
    if (!row) {
        failure_ = "the template has no setup row";
        return false;
    }
    return true;
}

bool ShopMaker::makeRates()
{
    using namespace qm::TaxRateTable;
    Inserter insert(db_, Table, Columns);
    if (!insert.ready())
        return fail("preparing the tax rates");
    // Inserts in kRates order, so rates_[i] matches kRates[i], which the Place indices and every
    // customer's rate rely on.
    for (const RateSpec &spec : kRates) {
        TaxRate rate;
        rate.record = std::to_string(next_[RateRecord]++);
        rate.spec = spec;
        // local and state are kept as text in plain form for copying onto customers and documents;
        // the rate row itself gets them as numbers.
        rate.local = plainNumber(spec.local10k / 10000.0);
        rate.state = plainNumber(spec.state10k / 10000.0);
        // The total as the tax-rate window's Save writes it: the sum in its plain form.
        rate.total = plainNumber(spec.local10k / 10000.0 + spec.state10k / 10000.0);
        insert.text(TaxRateRecordNumber, rate.record);
        insert.text(TaxRateLocation, spec.location);
        insert.text(TaxRateCodeNumber, spec.code);
        insert.number(TaxRateLocalTaxRate, spec.local10k / 10000.0);
        insert.number(TaxRateStateTaxRate, spec.state10k / 10000.0);
        insert.text(TaxRateTotalTaxRate, rate.total);
        insert.text(TaxState, spec.state);
        if (!insert.insert())
            return fail("writing a tax rate");
        rates_.push_back(rate);
        ++counts_.rates;
    }
    return true;
}

bool ShopMaker::makeCustomers()
{
    using namespace qm::CustomerTable;
    Inserter insert(db_, Table, Columns);
    if (!insert.ready())
        return fail("preparing the customers");
    // The customer, vehicle and item counts are fixed. All three are drawn before any document, so
    // they come out the same whatever the document count.
    const int count = 5000;
    long long runningWeight = 0;
    for (int i = 0; i < count; ++i) {
        Customer c;
        c.record = std::to_string(next_[CustomerRecord]++);
        // One draw from 0 to 99 decides both kind and weight. Below 35 is a business; below 6 is
        // weight 24, 6 to 29 is weight 5, and 30 up is weight 1. So only businesses ever weigh
        // more than 1.
        const int kind = int(random_.below(100));
        const bool business = kind < 35;
        if (business) {
            if (random_.chance(500))
                c.name =
                    std::string(random_.pick(kLastNames)) + " " + random_.pick(kBusinessSuffixes);
            else
                c.name = std::string(random_.pick(kPlaceWords)) + " " + random_.pick(kIndustries);
            if (random_.chance(300))
                c.name += random_.chance(500) ? " Inc" : " LLC";
            c.contact = personName();
        } else {
            c.name = personName();
        }
        // Fleets bring most of the work; most people come in once or twice a year.
        c.weight = kind < 6 ? 24 : kind < 30 ? 5 : 1;
        const Place &place = kPlaces[random_.below(std::size(kPlaces))];
        c.address1 = street();
        if (random_.chance(80))
            c.address2 = "PO Box " + std::to_string(random_.between(1, 9999));
        else if (business && random_.chance(150))
            c.address2 = "Suite " + std::to_string(random_.between(1, 9) * 100);
        c.city = place.city;
        c.state = place.state;
        c.zip = place.zip;
        c.phone = phone(place.area);
        if (business && random_.chance(400))
            c.fax = phone(place.area);
        c.rate = place.rate;
        // Resellers and farms buy exempt; everyone else pays the rate of where they are.
        if (business && random_.chance(250)) {
            c.taxable = false;
            c.exemptState = place.state;
            c.exemptNumber = std::string(place.state) == "ID"
                                 ? "ID-" + std::to_string(random_.between(100000, 999999))
                                 : "RS " + std::to_string(random_.between(600000000, 609999999));
        }
        // One business in five gets a separate yard as its ship-to, with its own place, phone and
        // contact; its second address line and fax stay empty. Everyone else ships to the bill-to
        // address, copied field by field.
        if (business && random_.chance(200)) {
            c.nameShip = c.name + " Yard";
            c.address1Ship = street();
            const Place &yard = kPlaces[random_.below(std::size(kPlaces))];
            c.cityShip = yard.city;
            c.stateShip = yard.state;
            c.zipShip = yard.zip;
            c.phoneShip = phone(yard.area);
            c.contactShip = personName();
        } else {
            c.nameShip = c.name;
            c.address1Ship = c.address1;
            c.address2Ship = c.address2;
            c.cityShip = c.city;
            c.stateShip = c.state;
            c.zipShip = c.zip;
            c.phoneShip = c.phone;
            c.faxShip = c.fax;
            c.contactShip = c.contact;
        }
        // rates_ must already hold every kRates entry, since c.rate is a kRates index.
        const TaxRate &rate = rates_[c.rate];

        insert.text(CustomerRecordNumber, c.record);
        insert.text(CustomerAccountNumber, c.record);
        insert.text(CustomerName, c.name);
        insert.text(CustomerAddress1, c.address1);
        insert.text(CustomerAddress2, c.address2);
        insert.text(CustomerCity, c.city);
        insert.text(CustomerState, c.state);
        insert.text(CustomerZip, c.zip);
        insert.text(CustomerPhoneNumber, c.phone);
        insert.text(CustomerFaxNumber, c.fax);
        insert.text(CustomerContactName, c.contact);
        insert.text(CustomerDefaultTaxableYesNo, c.taxable ? "Yes" : "No");
        insert.text(CustomerSalesTaxExemptNumber, c.exemptNumber);
        insert.text(CustomerSalesTaxExemptState, c.exemptState);
        insert.text(CustomerBalanceDue, "0.00");
        insert.text(CustomerTaxState, rate.spec.state);
        insert.text(CustomerTotalTaxRate, rate.total);
        insert.text(CustomerTaxLocationCode, rate.spec.code);
        insert.text(CustomerLocalTaxRate, rate.local);
        insert.text(CustomerStateTaxRate, rate.state);
        insert.text(CustomerSalesTaxRecordNumber, rate.record);
        insert.text(MiscCustomerInformation, random_.chance(40) ? random_.pick(kPrivateNotes) : "");
        insert.text(CustomerNameShip, c.nameShip);
        insert.text(CustomerAddress1Ship, c.address1Ship);
        insert.text(CustomerAddress2Ship, c.address2Ship);
        insert.text(CustomerCityShip, c.cityShip);
        insert.text(CustomerStateShip, c.stateShip);
        insert.text(CustomerZipShip, c.zipShip);
        insert.text(CustomerPhoneNumberShip, c.phoneShip);
        insert.text(CustomerFaxNumberShip, c.faxShip);
        insert.text(CustomerContactNameShip, c.contactShip);
        if (!insert.insert())
            return fail("writing a customer");

        // Running sums for pickCustomer: weights 24, 5 and 1 give 24, 29 and 30.
        runningWeight += c.weight;
        customerWeights_.push_back(runningWeight);
        customers_.push_back(std::move(c));
        ++counts_.customers;
    }
    return true;
}

int ShopMaker::pickCustomer()
{
    // Draws a number below the total weight and finds the first running sum above it. With sums
    // 24, 29, 30, draws 0 to 23 pick customer 0, 24 to 28 pick customer 1, and 29 picks customer
    // 2. The total is at most 5000 * 24, well inside 32 bits.
    const long long target = random_.below(std::uint32_t(customerWeights_.back()));
    return int(std::upper_bound(customerWeights_.begin(), customerWeights_.end(), target) -
               customerWeights_.begin());
}

std::string vin(Random &random)
{
    // 33 characters, without I, O or Q. sizeof counts the terminating zero, hence the - 1.
    static const char alphabet[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
    std::string text;
    for (int i = 0; i < 17; ++i)
        text += alphabet[random.below(sizeof alphabet - 1)];
    return text;
}

void ShopMaker::planVehicles()
{
    // Vehicles are only planned here, not written, because documents still have to mark when each
    // was last seen and serviced. Customers must already exist, since each vehicle gets an owner
    // through pickCustomer.
    const int count = 8000;
    const int anchorYear = 2025;
    for (int i = 0; i < count; ++i) {
        Vehicle v;
        v.record = std::to_string(next_[VehicleRecord]++);
        v.machine = random_.chance(300);
        // Model years run from 1995 to 2025. The year is folded into the make, and the whole text
        // is cut to 18 characters.
        const int year = int(random_.between(anchorYear - 30, anchorYear));
        if (v.machine) {
            v.make = cut(std::to_string(year) + " " + random_.pick(kMachineMakes), 18);
            v.model = cut(random_.pick(kMachineModels), 12);
            v.serial = cut(std::string(1, char('A' + random_.below(26))) +
                               std::to_string(random_.between(100, 999)) + "V" +
                               std::to_string(random_.between(10000, 99999)),
                           18);
            v.engine = random_.pick(kMachineEngines);
            v.mast = random_.pick(kMasts);
            v.attachments = random_.chance(600) ? random_.pick(kAttachments) : "";
            v.meterBase = random_.between(0, 80000); // tenths of an hour
            v.meterPerDay = random_.between(5, 60);  // half an hour to six hours a day
            // 65 in 100 machines follow an hour interval, 17 a three-month one, and the other 18
            // have no interval, written as "0".
            const int plan = int(random_.below(100));
            if (plan < 65) {
                v.interval = random_.chance(500) ? "250" : "500";
                v.intervalTime = "Hours";
            } else if (plan < 82) {
                v.interval = "3";
                v.intervalTime = "Months";
            } else {
                v.interval = "0";
                v.intervalTime = "Months";
            }
        } else {
            v.make = cut(std::to_string(year) + " " + random_.pick(kRoadMakes), 18);
            v.model = cut(random_.pick(kRoadModels), 12);
            v.serial = vin(random_);
            v.engine = random_.pick(kRoadEngines);
            v.meterBase = random_.between(0, 1500000); // tenths of a mile
            // 10 to 150 miles a day.
            v.meterPerDay = random_.between(100, 1500);
            // 40 in 100 road vehicles go by miles, 30 by months, 8 by days and 4 by twelve weeks.
            // The remaining 18 have no interval.
            const int plan = int(random_.below(100));
            if (plan < 40) {
                static const char *const miles[] = {"3000", "5000", "7500", "10000"};
                v.interval = random_.pick(miles);
                v.intervalTime = "Miles";
            } else if (plan < 70) {
                static const char *const months[] = {"3", "4", "6", "12"};
                v.interval = random_.pick(months);
                v.intervalTime = "Months";
            } else if (plan < 78) {
                v.interval = random_.chance(500) ? "90" : "120";
                v.intervalTime = "Days";
            } else if (plan < 82) {
                v.interval = "12";
                v.intervalTime = "Weeks";
            } else {
                v.interval = "0";
                v.intervalTime = "Months";
            }
        }
        // Fleet vehicles go where the work comes from: the same weights as the documents.
        v.owner = pickCustomer();
        Customer &owner = customers_[v.owner];
        // Seven in ten vehicles of an owner weighing 5 or 24 get a unit number. It is counted from
        // all of the owner's earlier vehicles, so numbers can skip where a vehicle got none; the
        // third vehicle is "Unit 3" or "FL-3".
        if (owner.weight > 1 && random_.chance(700))
            v.unit =
                cut((v.machine ? "FL-" : "Unit ") + std::to_string(owner.vehicles.size() + 1), 14);
        v.ownedBy = owner.name;
        // i is this vehicle's index in vehicles_, since the vehicle is pushed right after.
        owner.vehicles.push_back(i);
        vehicles_.push_back(std::move(v));
    }
}

int ShopMaker::pickItem(bool machine)
{
    // Popular items sell far more often: the square of a uniform number leans to the front.
    const std::vector<int> &pool = machine ? machineItems_ : roadItems_;
    // u * u is below 0.25 whenever u is below 0.5, so half the picks land in the first quarter of
    // the pool. Pools keep the order items were added, so earlier categories sell most. Because u
    // < 1, the index stays below the pool size; the pool must not be empty.
    const double u = random_.unit();
    return pool[std::size_t(u * u * pool.size())];
}

bool ShopMaker::makeItems()
{
    using namespace qm::PartsTable;
    Inserter insert(db_, Table, Columns);
    if (!insert.ready())
        return fail("preparing the items");

    // Every part number used so far, services included, so each drawn number can be retried until
    // it is new.
    std::set<std::string> numbers;
    // Numbers the item, writes it and files its index in one pool: labour first, then machine,
    // else road. An item without notes leaves that column NULL.
    auto add = [&](Item item) -> bool {
        item.record = std::to_string(next_[ItemRecord]++);
        insert.text(PartsPartRecordNumber, item.record);
        insert.text(PartsPartDescription, item.description);
        insert.text(PartsPartNumber, item.number);
        insert.text(PartsPartCost, money(item.cost));
        insert.text(PartsPartMarkUp, item.markUp);
        insert.text(PartsPartSellPrice, money(item.sell));
        if (!item.notes.empty())
            insert.text(PartsPartNotes, item.notes);
        if (!insert.insert())
            return fail("writing an item");
        const int index = int(items_.size());
        if (item.labor)
            laborItems_.push_back(index);
        else if (item.machine)
            machineItems_.push_back(index);
        else
            roadItems_.push_back(index);
        items_.push_back(std::move(item));
        ++counts_.items;
        return true;
    };

    // Labour and shop charges come first: every shop sets those up before its parts.
    struct Service
    {
        const char *number, *description;
        long long sell;
    };
    const Service services[] = {
        {"LABOR", "Shop Labor per Hour", 9500},
        {"LABOR-FIELD", "Field Service Labor per Hour", 12500},
        {"DIAG", "Diagnostic Time", 9500},
        {"TRAVEL", "Travel Time per Hour", 7500},
        {"SHOP SUPPLIES", "Shop Supplies", 1500},
        {"ENV FEE", "Environmental Disposal Fee", 650},
    };
    for (const Service &service : services) {
        Item item;
        item.number = service.number;
        item.description = service.description;
        item.cost = 0;
        item.sell = service.sell;
        // Services carry no cost and a mark-up of "0".
        item.markUp = "0";
        item.labor = true;
        numbers.insert(item.number);
        if (!add(std::move(item)))
            return false;
    }

    static const char *const brands[] = {"WIX", "NAPA", "BALD", "GATES", "DAYCO", "FRAM",
                                         "DON", "ACD",  "MOOG", "HYS",   "YALE",  "CLK"};
    static const char *const markUps[] = {"1.25", "1.3", "1.35", "1.4", "1.5", "1.6", "1.75", "2"};
    static const char *const notes[] = {
        "Order from the Spokane warehouse, next day.", "Core charge applies.",
        "Cross reference: see the vendor catalogue.", "Special order - no returns."};
    // 2994 parts after the six services. Each category gets share * 2994 / 1000, rounded down (90
    // gives 269), so a few places are left over. The hardware loop below fills them, making
    // exactly 3000 items in all.
    const int target = 3000 - int(std::size(services));
    int made = 0;
    for (const Category &category : kCategories) {
        const int share = category.share * target / 1000;
        for (int k = 0; k < share; ++k) {
            Item item;
            // Prefix, dash, brand and 3 to 5 digits, cut to 15; the loop retries until the set
            // accepts the number.
            do {
                item.number = cut(std::string(category.prefix) + "-" + random_.pick(brands) +
                                      std::to_string(random_.between(100, 99999)),
                                  15);
            } while (!numbers.insert(item.number).second);
            item.description = cut(std::string(category.what) + " - " +
                                       category.fits[random_.below(category.fitCount)],
                                   40);
            item.cost = random_.between(category.costLow, category.costHigh);
            // Compares the list pointer, so only categories using kMachineFits count as machine
            // parts.
            item.machine = category.fits == kMachineFits;
            item.fluid = category.fluid;
            if (random_.chance(120)) {
                // Priced by hand: the item window stores "0" as the mark-up.
                item.markUp = "0";
                // Hand prices are 130 to 190 percent of cost, rounded to the cent.
                item.sell = divideRounded(item.cost * random_.between(130, 190), 100);
            } else {
                item.markUp = random_.pick(markUps);
                // The mark-up text is parsed into a whole per-mille factor, so the price uses
                // integer arithmetic. "1.35" gives 1350, and a cost of 999 cents sells at (999 *
                // 1350 + 500) / 1000 = 1349 cents.
                const long long permille =
                    std::llround(std::strtod(item.markUp.c_str(), nullptr) * 1000);
                item.sell = divideRounded(item.cost * permille, 1000);
            }
            if (random_.chance(60))
                item.notes = random_.pick(notes);
            if (!add(std::move(item)))
                return false;
            ++made;
        }
    }
    // Round the catalogue up to its size with fasteners and odds and ends.
    while (made < target) {
        Item item;
        do {
            item.number = "HW-" + std::to_string(random_.between(10000, 99999));
        } while (!numbers.insert(item.number).second);
        item.description = cut("Hardware Assortment " + std::to_string(made), 40);
        item.cost = random_.between(100, 2500);
        item.markUp = "2";
        // A mark-up of "2" with an exact doubling, so price and mark-up agree.
        item.sell = item.cost * 2;
        if (!add(std::move(item)))
            return false;
        ++made;
    }
    return true;
}

// The sums of one document's item lines.
struct Totals
{
    // Line totals split by the line's flag: "T" lines go to taxable, all others to nonTaxable. A
    // cost of 1200 cents on 25 tenths adds 30000 to costMills.
    long long taxable = 0, nonTaxable = 0; // cents
    long long costMills = 0;               // tenths of a cent: cost x quantity is exact there
};

// Rounds to hundredths of a percent: 0.12345 gives 12.35, printed "12.35%". A zero result,
// including a negative zero from a tiny negative ratio, prints "0.00%" with no minus.
std::string percent(double ratio)
{
    char text[40];
    const double value = std::round(ratio * 10000.0) / 100.0;
    std::snprintf(text, sizeof text, "%.2f%%", value == 0 ? 0.0 : value);
    return text;
}

bool ShopMaker::makeDocuments()
{
    // Writes documents, their lines and their payments in a single pass in open-day order. It
    // reads customers, items and vehicles, and moves each vehicle's last seen and serviced days
    // forward.
    Inserter document(db_, qm::InvoiceTable::Table, qm::InvoiceTable::Columns);
    Inserter line(db_, qm::PartsOnInvoiceTable::Table, qm::PartsOnInvoiceTable::Columns);
    Inserter payment(db_, qm::CustomerInvoicePaymentTable::Table,
                     qm::CustomerInvoicePaymentTable::Columns);
    if (!document.ready() || !line.ready() || !payment.ready())
        return fail("preparing the documents");

    // Open days: half spread evenly, half leaning to recent years, so the shop grows. No
    // documents are opened on Sundays.
    const int count = documents_;
    std::vector<long long> days(count);
    for (long long &day : days) {
        const double u = random_.unit();
        // The square root of a uniform number leans toward 1, that is, toward recent days. Half
        // the draws take it, so about 62 in 100 documents fall in the later five years instead of
        // 50.
        const double position = random_.chance(500) ? u : std::sqrt(u);
        // position is below 1, so the offset stays within 0 to 3652 and the day never passes
        // kToday; the clamp below only guards that.
        day = kFirstDay + (long long)(position * (kToday - kFirstDay + 1));
        if (day > kToday)
            day = kToday;
        // A Sunday moves to Monday, except when it is kToday, which moves back to Saturday so no
        // document opens after today.
        if (weekday(day) == 0)
            day = day == kToday ? day - 1 : day + 1;
    }
    // Document numbers are handed out in loop order, so sorting makes them rise with the open day.
    std::sort(days.begin(), days.end());

    // Repeats weight the draw: checks half the time, cards three in ten, and cash and transfers
    // one in ten each.
    static const char *const methods[] = {"Check", "Check",        "Check",       "Check",
                                          "Check", "Credit Card",  "Credit Card", "Credit Card",
                                          "Cash",  "Bank Transfer"};
    static const char *const cards[] = {"VISA", "MC", "AMEX", "DISC"};

    // Writes one payment against the document, with a reference shaped by its method. Callers pass
    // only positive amounts and days up to kToday.
    auto addPayment = [&](const std::string &customerRecord, const std::string &number,
                          const std::string &record, long long cents, long long day) -> bool {
        using namespace qm::CustomerInvoicePaymentTable;
        const std::string method = random_.pick(methods);
        std::string reference;
        if (method == "Check")
            reference = std::to_string(random_.between(1001, 49999));
        else if (method == "Credit Card")
            reference = std::string(random_.pick(cards)) + " " +
                        std::to_string(random_.between(1000, 9999));
        else if (method == "Cash")
            reference = "CASH";
        else
            reference = "ACH " + std::to_string(random_.between(100000, 999999));
        payment.text(CustomerInvoicePaymentRecordNumber, std::to_string(next_[PaymentRecord]++));
        payment.text(CustomerRecordNumber, customerRecord);
        payment.text(InvoiceNumberToPay, number);
        payment.text(PaymentAmount, money(cents));
        payment.text(PaymentDate, isoDate(day));
        payment.text(PaymentMethod, method);
        payment.text(CheckOrPaymentNumber, reference);
        payment.text(InvoiceRecordToPay, record);
        if (!payment.insert())
            return fail("writing a payment");
        ++counts_.payments;
        return true;
    };

    for (int n = 0; n < count; ++n) {
        using namespace qm::InvoiceTable;
        // Now and then a document was deleted, and its numbers were never handed out again.
        if (random_.chance(4))
            ++next_[DocumentNumber];
        if (random_.chance(4))
            ++next_[DocumentRecord];
        // Document numbers and record numbers come from separate counters, so they can drift apart
        // when either one skips.
        const std::string number = std::to_string(next_[DocumentNumber]++);
        const std::string record = std::to_string(next_[DocumentRecord]++);
        const long long openDay = days[n];
        const long long age = kToday - openDay;

        // 4 in 100 documents are open estimates. A document can also become an open order through
        // any of three draws: 55% if opened in the last 14 days, 8% if in the last 60, and 0.3%
        // for any. Whatever remains is a closed invoice.
        std::string type = "INVOICE", status = "CLOSED";
        if (random_.chance(40))
            type = "ESTIMATE", status = "OPEN";
        else if ((age <= 14 && random_.chance(550)) || (age <= 60 && random_.chance(80)) ||
                 random_.chance(3))
            type = "ORDER", status = "OPEN";
        const bool closed = status == "CLOSED";

        // A few new work orders never got a customer.
        const bool noCustomer = !closed && random_.chance(15);
        const int who = noCustomer ? -1 : pickCustomer();
        const Customer *c = noCustomer ? nullptr : &customers_[who];
        const TaxRate &rate = rates_[c ? c->rate : 0];
        const std::string billToName = c ? c->name : "Select a ''Bill-To'' Customer";

        const Vehicle *vehicle = nullptr;
        // Nine in ten documents for a customer with vehicles name one of them. The last seen and
        // serviced days only move forward, and a vehicle with no interval never gets a service day
        // here.
        if (c && !c->vehicles.empty() && random_.chance(900)) {
            Vehicle &v = vehicles_[c->vehicles[random_.below(std::uint32_t(c->vehicles.size()))]];
            v.lastSeen = std::max(v.lastSeen, openDay);
            if (v.interval != "0" && random_.chance(450))
                v.lastService = std::max(v.lastService, openDay);
            vehicle = &v;
        }
        // Without a vehicle, three in ten documents still draw parts from the machine pool.
        const bool machineWork = vehicle ? vehicle->machine : random_.chance(300);

        // Prices were lower in earlier years: about 3% a year.
        const long long priceLevel = 740 + 260 * (openDay - kFirstDay) / (kToday - kFirstDay);

        // priceLevel runs in a straight line from 740 per mille on kFirstDay to 1000 on kToday.
        // 1826 days in gives 740 + 260 * 1826 / 3652 = 870, so a part that sells at 100.00 today
        // sold at 87.00 then.
        Totals totals;
        const int lines = 1 + int(random_.below(11));
        for (int k = 0; k < lines; ++k) {
            using namespace qm::PartsOnInvoiceTable;
            std::string partNumber, description, partRecord, flag = "T";
            long long cost = 0, sell = 0, tenths = 10;
            // The first line is a service 80% of the time. laborItems_ starts with shop labour, so
            // which = 0 picks it 85% of the time, and otherwise any service, labour included.
            // Quantities run from half an hour to eight hours in halves, except the two flat fees,
            // which count 1, and the line is never taxed.
            if (k == 0 && random_.chance(800)) {
                // Mostly shop labour, now and then another service charge.
                const std::size_t which =
                    random_.chance(850) ? 0 : random_.below(std::uint32_t(laborItems_.size()));
                const Item &item = items_[laborItems_[which]];
                partNumber = item.number;
                description = item.description;
                partRecord = item.record;
                cost = item.cost;
                sell = divideRounded(item.sell * priceLevel, 1000);
                tenths = item.number == "SHOP SUPPLIES" || item.number == "ENV FEE"
                             ? 10
                             : 5 * random_.between(1, 16);
                flag = "N/T";
            } else if (random_.chance(25)) {
                // Typed in by hand: not in the catalogue.
                partNumber = "SPECIAL";
                description = "Outside purchase - " + std::string(random_.pick(kLastNames));
                cost = random_.between(500, 40000);
                // A hand-typed part has an empty part record and a 35% mark-up on its cost.
                sell = divideRounded(cost * 135, 100);
                tenths = 10;
            } else {
                const Item &item = items_[pickItem(machineWork)];
                partNumber = item.number;
                description = item.description;
                partRecord = item.record;
                cost = divideRounded(item.cost * priceLevel, 1000);
                sell = divideRounded(item.sell * priceLevel, 1000);
                // Fluids sell 1 to 8 units. Other parts sell one unit 75% of the time, and 2 to 6
                // otherwise. Quantities are held in tenths to match the labour halves.
                if (item.fluid)
                    tenths = 10 * random_.between(1, 8);
                else
                    tenths = random_.chance(750) ? 10 : 10 * random_.between(2, 6);
                // Core returns and parts brought back come in with a negative quantity.
                if (random_.chance(6))
                    tenths = -tenths;
            }
            // Sell price times quantity, rounded to the cent: a sell of 8265 on 15 tenths gives
            // (123975 + 5) / 10 = 12398, written "123.98".
            const long long lineTotal = divideRounded(sell * tenths, 10);
            if (flag == "T")
                totals.taxable += lineTotal;
            else
                totals.nonTaxable += lineTotal;
            // Cost is summed unrounded, in tenths of a cent, and rounded once for the whole
            // document.
            totals.costMills += cost * tenths;

            // Skipping a number leaves the gap a deleted line would; this happens to one line in a
            // hundred.
            if (random_.chance(10))
                ++next_[LineRecord]; // a line removed from the document
            line.text(PartsOnInvoiceRecordNumber, std::to_string(next_[LineRecord]++));
            line.text(PartsOnInvoicePartNumber, cut(partNumber, 15));
            // The quantity goes in as a number, 2.5 for 25 tenths; every other line value is text.
            line.number(PartsOnInvoiceQty, tenths / 10.0);
            line.text(PartsOnInvoiceTotalSellPrice, money(lineTotal));
            line.text(PartsOnInvoicePartDescription, cut(description, 40));
            line.text(PartsOnInvoicePartCost, money(cost));
            line.text(PartsOnInvoicePartSellPrice, money(sell));
            line.text(PartsOnInvoiceInvoiceNumber, number);
            line.text(PartsOnInvoiceInvoiceRecordNumber, record);
            line.text(PartsOnInvoicePartRecordNumber, partRecord);
            line.text(PartsOnInvoiceTaxableYesNo, flag);
            line.text(PartsOnInvoiceCustomerName, billToName);
            if (!line.insert())
                return fail("writing an item line");
            ++counts_.lines;
        }

        // The totals as a save computes them.
        const bool taxable = c ? c->taxable : true;
        // Tax falls only on the taxable lines, at the combined rate: 10000 cents taxable at 240 +
        // 650 = 890 ten-thousandths gives 890 cents. Exempt customers pay none, but their taxable
        // lines still count in the taxable total.
        const long long subTotal = totals.taxable + totals.nonTaxable;
        const long long rate10k = rate.spec.local10k + rate.spec.state10k;
        const long long tax = taxable ? divideRounded(totals.taxable * rate10k, 10000) : 0;
        const long long total = subTotal + tax;
        const long long costOfSales = divideRounded(totals.costMills, 10);
        // Subtracts the exact cost from ten times the sales and rounds once. A subtotal of 10000
        // cents with costMills 61235 gives (100000 - 61235 + 5) / 10 = 3877.
        const long long grossProfit = divideRounded(subTotal * 10 - totals.costMills, 10);
        std::string gpPercent = "0 %";
        // For a positive total, the percent is profit over the subtotal. For a negative total it
        // is profit over the total with the sign flipped, and "0.00%" stays unsigned: a profit of
        // -500 on a total of -2000 gives 25.00% and shows "-25.00%". A zero total keeps "0 %".
        if (total > 0 && subTotal != 0) {
            gpPercent = percent(double(grossProfit) / double(subTotal));
        } else if (total < 0) {
            const std::string figure = percent(double(grossProfit) / double(total));
            gpPercent = figure[0] == '-'    ? figure.substr(1)
                        : figure == "0.00%" ? figure
                                            : "-" + figure;
        }

        // Closing and payments.
        long long closeDay = -1, paidDay = -1, paid = 0;
        // Half the documents close the day they open, 35% in 1 to 3 days and 15% in 4 to 14; no
        // close day passes kToday.
        if (closed) {
            const int wait = int(random_.below(100));
            closeDay = openDay + (wait < 50   ? 0
                                  : wait < 85 ? random_.between(1, 3)
                                              : random_.between(4, 14));
            closeDay = std::min(closeDay, kToday);
        }
        const std::string customerRecord = c ? c->record : "";
        // Closed invoices with a positive total: 18 in 100 stay unpaid, or 50 in 100 when at most
        // 30 days old. Payers with odds below 40 and a total of at least 200.00 pay in two parts.
        // The last 25 per thousand of the paying band pay only part. A payment that would fall
        // after kToday is left out.
        if (closed && total > 0) {
            const int odds = int(random_.below(1000));
            const int unpaidOdds = age <= 30 ? 500 : 180;
            // 40% pay on the given day, and the rest 1 to 45 days later.
            auto payDay = [&](long long from) {
                return random_.chance(400) ? from : from + random_.between(1, 45);
            };
            if (odds < 1000 - unpaidOdds) {
                long long day = payDay(closeDay);
                if (odds < 40 && total >= 20000) {
                    // Paid in two parts.
                    const long long first = divideRounded(total * random_.between(30, 70), 100);
                    if (day <= kToday) {
                        if (!addPayment(customerRecord, number, record, first, day))
                            return false;
                        paid += first;
                        day = day + random_.between(7, 40);
                    }
                }
                if (day <= kToday) {
                    // 1000 - unpaidOdds - 25 is at least 475, so two-part payers always land here
                    // and pay off the rest. paidDay is set only when the balance reaches zero.
                    if (odds < 1000 - unpaidOdds - 25) {
                        if (!addPayment(customerRecord, number, record, total - paid, day))
                            return false;
                        paid = total;
                        paidDay = day;
                    } else if (paid == 0) {
                        // A single partial payment of 20 to 80 percent, which leaves a balance and
                        // no date paid.
                        const long long part = divideRounded(total * random_.between(20, 80), 100);
                        if (!addPayment(customerRecord, number, record, part, day))
                            return false;
                        paid = part;
                    }
                }
            }
        } else if (type == "ORDER" && c && total > 50000 && random_.chance(150)) {
            // A deposit on a big job still in the shop.
            const long long deposit = divideRounded(total, 200) * 100;
            if (!addPayment(customerRecord, number, record, deposit, openDay))
                return false;
            paid = deposit;
        }
        // Total minus the sum of the payments written above.
        const long long balance = total - paid;
        if (closed && balance == 0)
            ++counts_.paidInFull;

        document.text(InvoiceRecordNumber, record);
        document.text(InvoiceType, type);
        document.text(InvoiceStatus, status);
        document.text(InvoiceNumber, number);
        document.text(InvoiceOpenDate, isoDate(openDay));
        // Open documents have no close day, so the column stays NULL, and likewise the date paid
        // below.
        if (closeDay >= 0)
            document.text(InvoiceCloseDate, isoDate(closeDay));
        document.text(InvoiceBillToCustomerNumber, customerRecord);
        document.text(InvoiceBillToCustomerName, billToName);
        document.text(InvoiceBillToCustomerAddress1, c ? c->address1 : "");
        document.text(InvoiceBillToCustomerAddress2, c ? c->address2 : "");
        document.text(InvoiceBillToCustomerCity, c ? c->city : "");
        document.text(InvoiceBillToCustomerState, c ? c->state : "");
        document.text(InvoiceBillToCustomerZip, c ? c->zip : "");
        document.text(InvoiceBillToCustomerPhoneNumber, c ? "Ph # " + c->phone : "");
        document.text(InvoiceBillToCustomerFaxNumber, c ? "Fax # " + c->fax : "");
        document.text(InvoiceBillToCustomerContactName, c ? c->contact : "");
        document.text(InvoiceShipToCustomerNumber, customerRecord);
        document.text(InvoiceShipToCustomerName, c ? c->nameShip : "");
        document.text(InvoiceShipToCustomerAddress1, c ? c->address1Ship : "");
        document.text(InvoiceShipToCustomerAddress2, c ? c->address2Ship : "");
        document.text(InvoiceShipToCustomerCity, c ? c->cityShip : "");
        document.text(InvoiceShipToCustomerState, c ? c->stateShip : "");
        document.text(InvoiceShipToCustomerZip, c ? c->zipShip : "");
        document.text(InvoiceShipToCustomerPhoneNumber, c ? c->phoneShip : "");
        document.text(InvoiceShipToCustomerFaxNumber, c ? c->faxShip : "");
        document.text(InvoiceShipToCustomerContactName, c ? c->contactShip : "");
        // Only customers of weight 24 can get a PO number, 45% of the time.
        document.text(InvoiceCustomerPONumber,
                      c && c->weight > 5 && random_.chance(450)
                          ? "PO " + std::to_string(random_.between(10000, 999999))
                          : "");
        document.text(InvoiceCustomerShipVia, random_.chance(30) ? "Customer Pickup" : "");
        if (vehicle) {
            document.text(InvoiceEquipmentMake, vehicle->make);
            document.text(InvoiceEquipmentModel, vehicle->model);
            document.text(InvoiceEquipmentSerial, vehicle->serial);
            document.text(InvoiceEquipmentUnitNumber, vehicle->unit);
            // The vehicle's meter on the open day.
            document.text(InvoiceEquipmentHourMeter, meterText(vehicle->meterOn(openDay)));
            document.text(InvoiceEquipmentRecordNumber, vehicle->record);
        } else {
            // Without a vehicle, every equipment field is written as empty text instead of NULL.
            for (const char *column : {InvoiceEquipmentMake, InvoiceEquipmentModel,
                                       InvoiceEquipmentSerial, InvoiceEquipmentUnitNumber,
                                       InvoiceEquipmentHourMeter, InvoiceEquipmentRecordNumber})
                document.text(column, "");
        }
        document.text(InvoiceTaxRate, rate.total);
        document.text(InvoiceTotal, money(total));
        document.text(InvoiceCostOfSales, money(costOfSales));
        document.text(InvoiceGrossProfit, money(grossProfit));
        document.text(InvoiceGPPercent, gpPercent);
        document.text(InvoiceBalance, money(balance));
        if (paidDay >= 0)
            document.text(InvoiceDatePaid, isoDate(paidDay));
        document.text(InvoicePrivateComments,
                      random_.chance(30) ? random_.pick(kPrivateNotes) : "");
        std::string labor;
        // One to four labour lines, joined with CRLF like the parts list text.
        for (int k = int(random_.between(1, 4)); k > 0; --k)
            labor += std::string(labor.empty() ? "" : "\r\n") + random_.pick(kLaborLines);
        document.text(InvoiceLaborDescription, labor);
        document.text(InvoiceTaxableYesNo, taxable ? "Yes" : "No");
        document.text(InvoiceTaxState, rate.spec.state);
        document.text(InvoiceCustomerTaxExemptNumber, c ? c->exemptNumber : "");
        document.text(InvoiceCustomerTaxExemptState, c ? c->exemptState : "");
        document.text(InvoiceTaxableItems, money(totals.taxable));
        document.text(InvoiceNonTaxableItems, money(totals.nonTaxable));
        document.text(InvoiceTotalParts, money(subTotal));
        document.text(InvoiceTaxAmount, money(tax));
        document.text(CustomerTaxLocationCode, rate.spec.code);
        document.text(InvoiceLocalTaxRate, rate.local);
        document.text(InvoiceStateTaxRate, rate.state);
        // Local and state tax amounts in dollars, as unrounded numbers: the plain rate text times
        // the taxable items. For example, 0.024 on 100.00 gives about 2.4.
        document.number(InvoiceLocalTaxAmount,
                        std::strtod(rate.local.c_str(), nullptr) * (totals.taxable / 100.0));
        document.number(InvoiceStateTaxAmount,
                        std::strtod(rate.state.c_str(), nullptr) * (totals.taxable / 100.0));
        document.text(InvoiceBillToCustomerRecordNumber, customerRecord);
        document.text(InvoiceShipToCustomerRecordNumber, customerRecord);
        if (!document.insert())
            return fail("writing a document");
        ++counts_.documents;
    }
    return true;
}

// Runs after the documents, so each vehicle's last seen and serviced days are final before its row
// is written. Its own draws come after every document draw, so they vary with the document count.
bool ShopMaker::writeVehicles()
{
    using namespace qm::EquipmentTable;
    Inserter insert(db_, Table, Columns);
    if (!insert.ready())
        return fail("preparing the vehicles");
    for (Vehicle &v : vehicles_) {
        // A vehicle never seen in the shop was set up some day in the last years.
        if (v.lastSeen < 0)
            v.lastSeen = kToday - random_.between(0, 2000);
        // Without a recorded service, the last visit counts as the last service.
        if (v.lastService < 0)
            v.lastService = v.lastSeen;
        // Days, weeks and months move the next service forward, with a month counted as 30 days: 3
        // Months after day 1000 gives day 1090. Hour and mile intervals, and "0", leave it on the
        // last service day.
        const long long interval = std::atoll(v.interval.c_str());
        long long nextService = v.lastService;
        if (interval > 0) {
            if (v.intervalTime == "Days")
                nextService = v.lastService + interval;
            else if (v.intervalTime == "Weeks")
                nextService = v.lastService + interval * 7;
            else if (v.intervalTime == "Months")
                nextService = v.lastService + interval * 30;
        }
        // The blank parts list. Four in ten vehicles get an air and an oil filter number filled
        // in, both drawn from the vehicle's own pool.
        std::string commonParts = "FILTER SERVICE\r\nAir Filter: \r\nFuel Filter: \r\nEng Oil "
                                  "Filter: \r\n\r\nTUNE-UP SERVICE\r\nSpark Plugs: ";
        if (random_.chance(400)) {
            const Item &oil = items_[pickItem(v.machine)];
            const Item &air = items_[pickItem(v.machine)];
            commonParts = "FILTER SERVICE\r\nAir Filter: " + air.number +
                          "\r\nFuel Filter: \r\nEng Oil Filter: " + oil.number +
                          "\r\n\r\nTUNE-UP SERVICE\r\nSpark Plugs: ";
        }
        // Some owners were deleted since: the vehicle keeps the old name, not the number.
        const bool ownerGone = random_.chance(10);

        insert.text(EquipmentRecordNumber, v.record);
        insert.text(EquipmentMake, v.make);
        insert.text(EquipmentModel, v.model);
        insert.text(EquipmentSerial, v.serial);
        insert.text(EquipmentUnitNumber, v.unit);
        insert.text(EquipmentEngine, v.engine);
        insert.text(EquipmentMast, v.mast);
        insert.text(EquipmentAttachments, v.attachments);
        insert.text(EquipmentCommonPartsList, commonParts);
        // The last meter is the reading on the last service day, and the current meter is the
        // reading on the last visit.
        insert.text(EquipmentLastHourMeter, meterText(v.meterOn(v.lastService)));
        insert.text(EquipmentCurrentHourMeter, meterText(v.meterOn(v.lastSeen)));
        insert.text(EquipmentLastServiceDate, isoDate(v.lastService));
        insert.text(EquipmentServiceInterval, v.interval);
        insert.text(EquipmentServiceIntervalTime, v.intervalTime);
        insert.text(EquipmentNextServiceDate, isoDate(nextService));
        // planVehicles sets every owner, so only ownerGone blanks the record number; the owner's
        // name is kept either way.
        insert.text(EquipmentOwnerCustomerRecordNumber,
                    ownerGone || v.owner < 0 ? "" : customers_[v.owner].record);
        insert.text(EquipmentOwnedByCustomer, v.ownedBy);
        if (!insert.insert())
            return fail("writing a vehicle");
        ++counts_.vehicles;
    }
    return true;
}

// A single UPDATE with no WHERE, so the setup table must hold exactly one row. The check on
// sqlite3_changes turns any other count into a failure.
bool ShopMaker::writeSetup()
{
    using namespace qm::CustomSetupTable;
    // The defaults come from the first entry of kRates.
    const TaxRate &rate = rates_[0];
    std::string sql = std::string("UPDATE ") + Table + " SET " + MyCompanyName + " = ?, " +
                      MyCompanyAddress1 + " = ?, " + MyCompanyAddress2 + " = ?, " +
                      MyCompanyPhoneNumber + " = ?, " + Footer1 + " = ?, " + SalesTaxLocation +
                      " = ?, " + TaxState + " = ?, " + TaxLocationCode + " = ?, " + LocalTaxRate +
                      " = ?, " + StateTaxRate + " = ?, " + TotalTaxRate + " = ?, " +
                      EquipmentCommonPartsList + " = ?";
    // Each counter adds a last and a next column, in the same order as next_.
    for (const Counter &counter : Counters)
        sql += std::string(", ") + counter.last + " = ?, " + counter.next + " = ?";
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return fail("preparing the setup row");
    // Bound in the order the SET clause names its twelve text columns. The array lives until the
    // step, as SQLITE_STATIC needs.
    const std::string texts[] = {
        "Cascade Ridge Fleet Service",
        "4120 N Market St",
        "Spokane, WA  99207",
        "Ph (509) 555-0188   Fax (509) 555-0189",
        "Thank You for your business!        Terms net 30",
        rate.spec.location,
        rate.spec.state,
        rate.spec.code,
        rate.local,
        rate.state,
        rate.total,
        "FILTER SERVICE\r\nAir Filter: \r\nFuel Filter: \r\nEng Oil Filter: \r\n\r\nTUNE-UP "
        "SERVICE\r\nDistributor Cap:\r\nPoints, Rotor, Condensor:  \r\nSpark Plugs: \r\nSpark "
        "Plug Wires: ",
    };
    int at = 1;
    for (const std::string &text : texts)
        sqlite3_bind_text(statement, at++, text.data(), int(text.size()), SQLITE_STATIC);
    // Each counter's last number is the highest handed out, its next the one after.
    for (long long next : next_) {
        // A counter that ended at next 5001 gets last 5000 and next 5001.
        sqlite3_bind_int64(statement, at++, next - 1);
        sqlite3_bind_int64(statement, at++, next);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db_) == 1;
    sqlite3_finalize(statement);
    // A successful update skips fail, so the message is set only when the update did not change
    // exactly one row.
    return done || fail("writing the setup row");
}

bool ShopMaker::make()
{
    // The order is fixed by the data and by the draws. Counters come before any numbering, rates
    // before customers, and customers before vehicles get owners. Items and vehicles come before
    // the documents that use them, and documents before vehicles are written with their visit
    // days. The setup row comes last, so its counters sit past every number used. planVehicles
    // cannot fail, so the comma turns it into true.
    return readCounters() && makeRates() && makeCustomers() && (planVehicles(), true) &&
           makeItems() && makeDocuments() && writeVehicles() && writeSetup();
}

// The template must be an empty business database: a setup row and no other rows.
bool isEmptyTemplate(sqlite3 *db, std::string *why)
{
    // Tables with a key must be empty, and those without one must hold exactly one row. A missing
    // table, or a failed count read as -1, stops the run with the reason in *why.
    for (const auto &table : qm::AllTables) {
        const std::string sql = std::string("SELECT count(*) FROM ") + table.name;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            *why = std::string("no table ") + table.name + " (" + sqlite3_errmsg(db) + ")";
            return false;
        }
        const long long rows =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        const long long expected = table.key ? 0 : 1;
        if (rows != expected) {
            *why = std::string(table.name) + " holds " + std::to_string(rows) +
                   " rows; a template holds " + std::to_string(expected);
            return false;
        }
    }
    return true;
}

int usage()
{
    std::fprintf(stderr, "usage: make_shop <template.mdb> <out.mdb> [seed] [documents]\n");
    // Exit status 2 for bad arguments, 1 for any other failure.
    return 2;
}

// A whole number from 0 to `highest`, digits only.
bool readWholeNumber(const char *text, unsigned long long highest, unsigned long long *value)
{
    char *end = nullptr;
    *value = std::strtoull(text, &end, 10);
    // Checking the first character rejects empty text, leading spaces and signs, including the
    // minus that strtoull would accept and wrap. An out-of-range number saturates and then fails
    // the upper bound.
    return *text >= '0' && *text <= '9' && *end == '\0' && *value <= highest;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || argc > 5)
        return usage();
    const fs::path templatePath = argv[1];
    const fs::path outPath = argv[2];
    std::uint32_t seed = 1;
    int documents = 100000;
    unsigned long long value = 0;
    if (argc >= 4) {
        // Any 32-bit value, zero included, is a valid seed.
        if (!readWholeNumber(argv[3], 0xffffffffULL, &value)) {
            std::fprintf(stderr, "make_shop: the seed must be a whole number from 0 to %u\n",
                         0xffffffffU);
            return usage();
        }
        seed = std::uint32_t(value);
    }
    // Each document takes a few numbers of a counter; ten million keeps them well in range.
    constexpr unsigned long long kMostDocuments = 10000000;
    if (argc == 5) {
        if (!readWholeNumber(argv[4], kMostDocuments, &value)) {
            std::fprintf(stderr, "make_shop: the documents must be a whole number from 0 to %llu\n",
                         kMostDocuments);
            return usage();
        }
        // Zero is accepted and gives a shop with no documents, lines or payments.
        documents = int(value);
    }

    std::error_code error;
    // Passing error keeps these filesystem checks from throwing; any failure counts as no
    // template.
    if (!fs::is_regular_file(templatePath, error)) {
        std::fprintf(stderr, "make_shop: no template at %s\n", templatePath.c_str());
        return 1;
    }
    // equivalent also catches the template named by a different path, so the copy never targets
    // its own source.
    if (fs::exists(outPath, error) && fs::equivalent(templatePath, outPath, error)) {
        std::fprintf(stderr, "make_shop: the output would overwrite the template\n");
        return 1;
    }
    // A leftover rollback journal beside the output could be taken by SQLite as a hot journal and
    // replayed into the fresh copy, so it is removed first.
    fs::remove(outPath.string() + "-journal", error);
    if (!fs::copy_file(templatePath, outPath, fs::copy_options::overwrite_existing, error)) {
        std::fprintf(stderr, "make_shop: cannot copy the template to %s: %s\n", outPath.c_str(),
                     error.message().c_str());
        return 1;
    }
    // The copy may carry a read-only template's permissions. Owner read and write are added so
    // SQLite can open it read-write.
    fs::permissions(outPath, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    error);

    const auto started = std::chrono::steady_clock::now();
    sqlite3 *db = nullptr;
    std::string failure;
    Counts counts;
    // Opened without SQLITE_OPEN_CREATE, so it fails instead of making a new empty file if the
    // copy is gone.
    if (sqlite3_open_v2(outPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failure = std::string("cannot open the copy: ") + sqlite3_errmsg(db);
    } else if (!isEmptyTemplate(db, &failure)) {
        failure = "not an empty template: " + failure;
    } else if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = std::string("cannot begin: ") + sqlite3_errmsg(db);
    } else {
        ShopMaker maker(db, seed, documents);
        if (!maker.make()) {
            failure = maker.failure();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            failure = std::string("cannot commit: ") + sqlite3_errmsg(db);
        }
        // Counts are taken even after a failure, but printed only on success.
        counts = maker.counts();
    }
    // The handle is closed even after a failed open.
    sqlite3_close(db);

    if (!failure.empty()) {
        // Leave no half-filled database that could pass for a shop.
        fs::remove(outPath, error);
        std::fprintf(stderr, "make_shop: %s\n", failure.c_str());
        return 1;
    }
    // Covers opening, filling and committing, not the copy.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: seed %u, %lld customers, %lld vehicles, %lld items, %lld tax rates,\n"
                "%lld documents (%lld invoices paid in full), %lld item lines, %lld payments;"
                " %.1f s\n",
                outPath.c_str(), seed, counts.customers, counts.vehicles, counts.items,
                counts.rates, counts.documents, counts.paidInFull, counts.lines, counts.payments,
                seconds);
    return 0;
}
