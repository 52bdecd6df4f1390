// Answers kept between calls: tables that any number of threads read and
// fill at once, without locks, each of a fixed size. An answer is kept under
// the arguments it was computed for and given back only for the same ones,
// so a kept answer is the computed one, bit for bit; a lookup that misses,
// or finds its entry being written, computes the answer again.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace lunisol::calendar::detail {

// The bits of one value as another of the same size (std::bit_cast, which
// the WebAssembly build's C++ library lacks).
template <typename To, typename From>
To same_bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> && std::is_trivially_copyable_v<To>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

// The bits of a double, for a key: two doubles are the same key only when
// they are the same value with the same sign (0 and -0 are two keys).
inline std::uint64_t key_bits(double value) { return same_bits<std::uint64_t>(value); }

// Which pages of the tables this process has written, one bit per page by
// the page's number modulo 4096 (4 KiB pages). A page of a table never
// written holds no answer, so a lookup there misses without reading it: the
// system maps a page of zeros for a read and copies it for the write that
// follows, two page faults where the write alone takes one (about 2 and
// 1.3 microseconds on a virtual machine), and a process's first calls
// touch a fresh page in each table they keep answers in. The bits are a
// hint: a bit set by another page of the same number only lets a lookup
// read, and one not yet set only makes it compute the answer again.
inline constinit std::atomic<std::uint64_t> pages_written[64] = {};

inline std::uint64_t page_bit(const void* address, std::atomic<std::uint64_t>*& word) {
    const auto page = reinterpret_cast<std::uintptr_t>(address) >> 12;
    word = &pages_written[(page >> 6) & 63];
    return std::uint64_t{1} << (page & 63);
}

inline bool page_written(const void* address) {
    std::atomic<std::uint64_t>* word = nullptr;
    const std::uint64_t bit = page_bit(address, word);
    return (word->load(std::memory_order_relaxed) & bit) != 0;
}

inline void mark_page_written(const void* address) {
    std::atomic<std::uint64_t>* word = nullptr;
    const std::uint64_t bit = page_bit(address, word);
    if ((word->load(std::memory_order_relaxed) & bit) == 0) word->fetch_or(bit, std::memory_order_relaxed);
}

// A table of `Size` entries (a power of two), each a key of two words and an
// answer of whole words (a plain record of numbers), found by a hash of the
// key; a new answer takes the place of the one its key hashes to. Each entry
// carries a sequence count, odd while it is written: a reader takes the
// entry only when the count is even, not zero (never written), and the same
// before and after it read the key and the answer.
template <std::size_t Size, typename Answer = std::int64_t>
class SharedMemo {
    static_assert(Size > 0 && (Size & (Size - 1)) == 0);
    static_assert(std::is_trivially_copyable_v<Answer> && sizeof(Answer) % 8 == 0);
    static constexpr std::size_t WORDS = sizeof(Answer) / 8;

   public:
    constexpr SharedMemo() = default;
    SharedMemo(const SharedMemo&) = delete;
    SharedMemo& operator=(const SharedMemo&) = delete;

    std::optional<Answer> find(std::uint64_t first, std::uint64_t second) const {
        return find_at(slot(first, second), first, second);
    }

    // The same with the entry chosen by a hash of `first` plus `near`, a
    // number that keys asked for together have close together (consecutive
    // dates): their entries then share pages of memory, and a process's
    // first calls touch fewer of them.
    std::optional<Answer> find(std::uint64_t first, std::uint64_t second, std::uint64_t near) const {
        return find_at(slot_near(first, near), first, second);
    }

    void keep(std::uint64_t first, std::uint64_t second, const Answer& answer) {
        keep_at(slot(first, second), first, second, answer);
    }

    void keep(std::uint64_t first, std::uint64_t second, std::uint64_t near, const Answer& answer) {
        keep_at(slot_near(first, near), first, second, answer);
    }

   private:
    struct Entry {
        std::atomic<std::uint64_t> sequence{0};
        std::atomic<std::uint64_t> first{0};
        std::atomic<std::uint64_t> second{0};
        std::atomic<std::uint64_t> answer[WORDS] = {};
    };

    std::optional<Answer> find_at(std::size_t at, std::uint64_t first, std::uint64_t second) const {
        const Entry& entry = entries_[at];
        if (!page_written(&entry)) return std::nullopt;
        const std::uint64_t before = entry.sequence.load(std::memory_order_acquire);
        if (before == 0 || (before & 1) != 0) return std::nullopt;
        const std::uint64_t kept_first = entry.first.load(std::memory_order_relaxed);
        const std::uint64_t kept_second = entry.second.load(std::memory_order_relaxed);
        std::array<std::uint64_t, WORDS> words;
        for (std::size_t i = 0; i < WORDS; ++i) words[i] = entry.answer[i].load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (entry.sequence.load(std::memory_order_relaxed) != before) return std::nullopt;
        if (kept_first != first || kept_second != second) return std::nullopt;
        return same_bits<Answer>(words);
    }

    // Another thread writing the same entry wins; this answer is not kept.
    void keep_at(std::size_t at, std::uint64_t first, std::uint64_t second, const Answer& answer) {
        Entry& entry = entries_[at];
        if (!page_written(&entry)) {
            // Written first, so that the page is made once, then marked.
            std::uint64_t expected = 0;
            if (!entry.sequence.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                                        std::memory_order_relaxed)) {
                mark_page_written(&entry);
                return;
            }
            mark_page_written(&entry);
            write(entry, 0, first, second, answer);
            return;
        }
        std::uint64_t sequence = entry.sequence.load(std::memory_order_relaxed);
        if ((sequence & 1) != 0 ||
            !entry.sequence.compare_exchange_strong(sequence, sequence + 1, std::memory_order_acquire,
                                                    std::memory_order_relaxed)) {
            return;
        }
        write(entry, sequence, first, second, answer);
    }

    // The entry's words, its count already made odd (sequence + 1).
    static void write(Entry& entry, std::uint64_t sequence, std::uint64_t first, std::uint64_t second,
                      const Answer& answer) {
        std::atomic_thread_fence(std::memory_order_release);
        entry.first.store(first, std::memory_order_relaxed);
        entry.second.store(second, std::memory_order_relaxed);
        const auto words = same_bits<std::array<std::uint64_t, WORDS>>(answer);
        for (std::size_t i = 0; i < WORDS; ++i) entry.answer[i].store(words[i], std::memory_order_relaxed);
        entry.sequence.store(sequence + 2, std::memory_order_release);
    }

    static std::size_t slot(std::uint64_t first, std::uint64_t second) {
        std::uint64_t h = first * 0x9e3779b97f4a7c15u ^ second * 0xc2b2ae3d27d4eb4fu;
        h ^= h >> 29;
        h *= 0xbf58476d1ce4e5b9u;
        h ^= h >> 32;
        return static_cast<std::size_t>(h & (Size - 1));
    }

    static std::size_t slot_near(std::uint64_t first, std::uint64_t near) {
        std::uint64_t h = first * 0x9e3779b97f4a7c15u;
        h ^= h >> 32;
        return static_cast<std::size_t>((h + near) & (Size - 1));
    }

    Entry entries_[Size];

   public:
    // The table's size in bytes.
    static constexpr std::size_t BYTES = sizeof(entries_);
};

// A series kept by a whole-number argument from `First` to `First + Size - 1`,
// one atomic word each, 0 for an answer not yet computed: an answer that is
// 0 itself is computed every time.
template <std::int64_t First, std::size_t Size>
class NumberedMemo {
   public:
    constexpr NumberedMemo() = default;
    NumberedMemo(const NumberedMemo&) = delete;
    NumberedMemo& operator=(const NumberedMemo&) = delete;

    // The slot of a whole number held as a double, or none for one outside
    // the table, not whole, or NaN.
    static std::optional<std::size_t> slot(double number) {
        if (!(number >= static_cast<double>(First) && number < static_cast<double>(First) + static_cast<double>(Size))) {
            return std::nullopt;
        }
        const auto whole = static_cast<std::int64_t>(number);
        if (static_cast<double>(whole) != number) return std::nullopt;
        return static_cast<std::size_t>(whole - First);
    }

    template <typename Compute>
    std::int64_t operator()(std::size_t slot, Compute compute) {
        std::atomic<std::int64_t>& kept = answers_[slot];
        if (!page_written(&kept)) {
            const std::int64_t answer = compute();
            kept.store(answer, std::memory_order_relaxed);
            mark_page_written(&kept);
            return answer;
        }
        std::int64_t answer = kept.load(std::memory_order_relaxed);
        if (answer == 0) {
            answer = compute();
            kept.store(answer, std::memory_order_relaxed);
        }
        return answer;
    }

    static constexpr std::size_t BYTES = Size * 8;

   private:
    std::atomic<std::int64_t> answers_[Size] = {};
};

}  // namespace lunisol::calendar::detail
