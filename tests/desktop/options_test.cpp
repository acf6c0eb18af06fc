#include "desktop/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

OptionsParse parse(std::vector<std::string_view> arguments) {
    return parseOptions(arguments);
}

ProgramOptions parsed(std::vector<std::string_view> arguments) {
    OptionsParse result = parse(std::move(arguments));
    if (auto* error = std::get_if<OptionsError>(&result)) ADD_FAILURE() << error->message;
    return std::holds_alternative<ProgramOptions>(result) ? std::get<ProgramOptions>(result)
                                                          : ProgramOptions{};
}

std::string errorOf(std::vector<std::string_view> arguments) {
    OptionsParse result = parse(std::move(arguments));
    return std::holds_alternative<OptionsError>(result) ? std::get<OptionsError>(result).message : "no error";
}

TEST(Options, NoArgumentsGiveAWindowOfTheDesignSize) {
    const ProgramOptions options = parsed({});
    EXPECT_EQ(options.size, (WindowSize{1024, 768}));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.demo);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.script || options.trace || options.store || options.resources || options.seed);
}

TEST(Options, EveryOptionIsRead) {
    const ProgramOptions options =
        parsed({"--size", "2048x1536", "--headless", "--script", "a b.qs", "--trace", "t.jsonl", "--store",
                "s.db", "--res", "res dir", "--seed", "42", "--demo"});
    EXPECT_EQ(options.size, (WindowSize{2048, 1536}));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.script, "a b.qs");
    EXPECT_EQ(options.trace, "t.jsonl");
    EXPECT_EQ(options.store, "s.db");
    EXPECT_EQ(options.resources, "res dir");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_TRUE(options.demo);
}

TEST(Options, ValuesMayFollowAnEqualsSignAndTheLastRepetitionWins) {
    const ProgramOptions options = parsed({"--size=800x600", "--seed=4294967295", "--size", "768x1024"});
    EXPECT_EQ(options.size, (WindowSize{768, 1024}));
    EXPECT_EQ(options.seed, 4294967295u);
}

TEST(Options, HelpHasAShortForm) {
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
}

TEST(Options, BadArgumentsAreNamedInTheMessage) {
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view expected;
    } cases[] = {
        {{"--sise", "10x10"}, "unknown option \"--sise\""},
        {{"game.qs"}, "unexpected argument \"game.qs\""},
        {{"--script"}, "--script needs a value"},
        {{"--script="}, "--script: expected a name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size", "1024"}, "--size: expected WIDTHxHEIGHT"},
        {{"--size", "0x768"}, "got \"0x768\""},
        {{"--size", "1024x768x2"}, "got \"1024x768x2\""},
        {{"--size", "-1024x768"}, "got \"-1024x768\""},
        {{"--size", "16385x768"}, "each 1 to 16384"},
        {{"--size", "99999999999999999999x1"}, "--size: expected"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "got \"-1\""},
        {{"--seed", "12abc"}, "got \"12abc\""},
        {{"--seed", "\x1b[31m"}, "got \"\\x1b[31m\""},
    };
    for (const auto& c : cases) {
        EXPECT_NE(errorOf(c.arguments).find(c.expected), std::string::npos)
            << "arguments starting " << c.arguments.front() << " gave: " << errorOf(c.arguments);
    }
}

TEST(Options, HelpListsEveryOption) {
    const std::string help = optionsHelp();
    for (std::string_view option : {"--size WxH", "--headless", "--script FILE", "--trace FILE",
                                    "--store FILE", "--res DIR", "--seed N", "--demo", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace desktop
