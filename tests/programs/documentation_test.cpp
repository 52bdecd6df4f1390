// The samples in the README, the guides in docs/ and the manual pages, run:
// each shows what the program prints, byte for byte but for the colour
// escapes, which the pages cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using test_support::run_program;

struct Sample {
    std::string command;  // "lunigrid 52.5 13.4 1700000000"
    std::string out;      // what the page shows under it
};

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream file(std::string(LUNISOL_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(file.good()) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The lines under a "$ " command, up to the next command or the end of the
// block, form its output; blank lines at the end of a block are the page's.
void add_sample(std::vector<Sample>& samples, const std::string& command, std::vector<std::string> out) {
    while (!out.empty() && out.back().empty()) {
        out.pop_back();
    }
    Sample sample{command, ""};
    for (const std::string& line : out) {
        sample.out += line + "\n";
    }
    samples.push_back(sample);
}

// Indented blocks of a Markdown page: "    $ build/bin/<program> ...", its
// output indented like it.
std::vector<Sample> markdown_samples(const std::string& page) {
    std::vector<Sample> samples;
    std::string command;
    std::vector<std::string> out;
    bool in_sample = false;
    for (const std::string& line : lines_of(page)) {
        const bool in_block = line.empty() || starts_with(line, "    ");
        if (in_sample && (!in_block || starts_with(line, "    $ "))) {
            add_sample(samples, command, out);
            in_sample = false;
        }
        if (starts_with(line, "    $ build/bin/")) {
            command = line.substr(std::string("    $ build/bin/").size());
            out.clear();
            in_sample = true;
        } else if (in_sample) {
            out.push_back(line.empty() ? line : line.substr(4));
        }
    }
    if (in_sample) add_sample(samples, command, out);
    return samples;
}

// A line of a manual page as the reader sees it: the escapes the pages use
// written out.
std::string unescaped(std::string line) {
    const std::pair<std::string, std::string> escapes[] = {
        {"\\-", "-"}, {"\\~", " "}, {"\\fI", ""}, {"\\fB", ""}, {"\\fR", ""}, {"\\fP", ""}, {"\\&", ""},
    };
    for (const auto& [escape, text] : escapes) {
        for (std::size_t at = line.find(escape); at != std::string::npos; at = line.find(escape, at + text.size())) {
            line.replace(at, escape.size(), text);
        }
    }
    return line;
}

// Example blocks of a manual page: "$ <program> ..." and its output, up to
// the next command or ".EE".
std::vector<Sample> manual_samples(const std::string& page) {
    std::vector<Sample> samples;
    std::string command;
    std::vector<std::string> out;
    bool in_example = false;
    bool in_sample = false;
    for (const std::string& source : lines_of(page)) {
        const std::string line = unescaped(source);
        if (source == ".EX") {
            in_example = true;
            continue;
        }
        if (!in_example) continue;
        if (in_sample && (source == ".EE" || starts_with(line, "$ "))) {
            add_sample(samples, command, out);
            in_sample = false;
        }
        if (source == ".EE") {
            in_example = false;
        } else if (starts_with(line, "$ ")) {
            command = line.substr(2);
            out.clear();
            in_sample = true;
        } else if (in_sample) {
            out.push_back(line);
        }
    }
    return samples;
}

std::string without_escapes(std::string text) {
    for (const std::string escape : {"\x1b[91m", "\x1b[0m"}) {
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
            text.erase(at, escape.size());
        }
    }
    return text;
}

// Runs a sample's command line, its words split at blanks. A sample whose
// output goes to a file ("> lunisol-2027.ics") must succeed, silently on
// standard error, and write something; one without output (the clock's) is
// not run. Gives how many were run.
std::size_t expect_samples_as_printed(const std::vector<Sample>& samples) {
    std::size_t compared = 0;
    for (const Sample& sample : samples) {
        const std::size_t redirect = sample.command.find(" > ");
        if (sample.out.empty() && redirect == std::string::npos) continue;
        SCOPED_TRACE(sample.command);
        std::istringstream words(sample.command.substr(0, redirect));
        std::string program;
        words >> program;
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        const auto run = run_program(program, arguments);
        EXPECT_EQ(run.exit_code, 0);
        if (redirect == std::string::npos) {
            EXPECT_EQ(without_escapes(run.out), sample.out);
        } else {
            EXPECT_EQ(run.err, "");
            EXPECT_FALSE(run.out.empty());
            EXPECT_EQ(sample.out, "") << "a sample written to a file shows no output";
        }
        ++compared;
    }
    return compared;
}

// The pages of docs/, by name.
std::vector<std::string> guides() {
    std::vector<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(LUNISOL_SOURCE_DIR) + "/docs")) {
        if (entry.path().extension() == ".md") pages.push_back("docs/" + entry.path().filename().string());
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

TEST(Documentation, ReadmeSamplesAreWhatTheProgramsPrint) {
    EXPECT_GE(expect_samples_as_printed(markdown_samples("README.md")), 3u) << "the README's samples were not found";
}

// Every guide's samples; the programs' and the calendar apps' guides have
// theirs for certain.
TEST(Documentation, GuideSamplesAreWhatTheProgramsPrint) {
    std::size_t programs = 0;
    for (const std::string& page : guides()) {
        SCOPED_TRACE(page);
        const std::size_t run = expect_samples_as_printed(markdown_samples(page));
        if (page == "docs/programs.md") programs = run;
        if (page == "docs/calendar-apps.md") {
            EXPECT_GE(run, 2u) << "the page's samples were not found";
        }
    }
    EXPECT_GE(programs, 10u) << "docs/programs.md's samples were not found";
}

TEST(Documentation, ManualSamplesAreWhatTheProgramsPrint) {
    for (const std::string page : {"man/lunisol.1", "man/lunigrid.1"}) {
        SCOPED_TRACE(page);
        EXPECT_GE(expect_samples_as_printed(manual_samples(page)), 2u) << "the page's samples were not found";
    }
}

// The usage lines the pages show, and the version in their header, are the
// programs' own.
TEST(Documentation, ManualPagesShowTheUsageAndTheVersion) {
    for (const std::string program : {"lunisol", "lunigrid", "lunical"}) {
        SCOPED_TRACE(program);
        std::string page;
        for (const std::string& line : lines_of("man/" + program + ".1")) {
            page += unescaped(line) + "\n";
        }
        const auto usage = run_program(program, {});
        EXPECT_NE(page.find("\n" + usage.err), std::string::npos) << usage.err;
        const auto version = run_program(program, {"--version"});
        const std::string number = version.out.substr(program.size() + 1, version.out.size() - program.size() - 2);
        EXPECT_NE(page.find("\"lunisol " + number + "\""), std::string::npos) << number;
    }
}

}  // namespace
