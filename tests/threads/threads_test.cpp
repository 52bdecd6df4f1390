// The checked calls from many threads at once: every thread gets what one
// thread gets, while all of them fill the library's kept answers (memo.hpp)
// for the same instants and longitudes together. Run under ThreadSanitizer
// (-DLUNISOL_SANITIZE_THREAD=ON) it also shows that they share no memory
// without synchronisation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "lunisol/lunisol.hpp"

namespace lunisol {
namespace {

constexpr std::size_t THREADS = 8;

struct Question {
    Timestamp instant;
    double longitude;
    MonthKind kind;
};

// Instants all over the range at many longitudes, so that the threads meet
// in the same entries of the tables with other keys too; none of them asked
// before the threads start.
std::vector<Question> questions() {
    std::mt19937_64 random(25);
    std::uniform_int_distribution<Timestamp> anywhere(-10950000000, LAST_PLACED_INSTANT);
    std::uniform_int_distribution<int> longitude(-1800, 1800);
    std::vector<Question> asked;
    for (int i = 0; i < 1000; ++i) {
        asked.push_back({anywhere(random), longitude(random) / 10.0, i % 3 == 0 ? MonthKind::Solar : MonthKind::Lunar});
    }
    return asked;
}

struct Answers {
    std::vector<CalendarDate> dates;
    std::vector<std::vector<DayEvent>> events;
    std::vector<CalendarDate> run;  // dates_at over a day of instants a minute apart
    std::vector<MonthStart> months;

    bool operator==(const Answers&) const = default;
};

// The answers in the order of the questions, asked in an order of the
// thread's own.
Answers answer(const std::vector<Question>& asked, std::size_t first) {
    Answers answers;
    answers.dates.resize(asked.size());
    answers.events.resize(asked.size());
    for (std::size_t j = 0; j < asked.size(); ++j) {
        const std::size_t k = (first + j * 7) % asked.size();
        const Question& q = asked[k];
        answers.dates[k] = date_at(q.instant, q.longitude, q.kind).value();
        if (k % 10 == 0) answers.events[k] = day_events(q.instant, q.longitude, 52.5).value();
    }
    std::vector<Timestamp> minutes;
    for (Timestamp t = 1782000000; t < 1782000000 + 86400; t += 60) minutes.push_back(t);
    answers.run = dates_at(minutes, -179.9).value();
    answers.months = month_starts_between(1782000000, 1782000000 + 400 * 86400, 13.4, MonthKind::Solar).value();
    return answers;
}

TEST(Threads, EveryThreadGetsWhatOneThreadGets) {
    const std::vector<Question> asked = questions();
    std::vector<Answers> answers(THREADS);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] { answers[i] = answer(asked, i * 41); });
    }
    for (std::thread& thread : threads) thread.join();
    // And once more alone, from the tables the threads filled.
    const Answers alone = answer(asked, 0);
    EXPECT_FALSE(alone.events[0].empty());
    for (std::size_t i = 0; i < THREADS; ++i) {
        EXPECT_TRUE(answers[i] == alone) << "thread " << i;
    }
}

}  // namespace
}  // namespace lunisol
