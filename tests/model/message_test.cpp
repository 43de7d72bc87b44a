#include "model/message.h"

#include <gtest/gtest.h>

using namespace tolvanta;

// Both wordings of every message quote the same arguments, so that switching the language
// neither drops a name nor prints a bare "%2".
TEST(Messages, BothLanguagesQuoteTheSameArguments)
{
    const std::vector<Message> args = {"<1>", "<2>", "<3>"};
    for (int code = 1; code <= int(MessageCode::StdUncertNotPositive); ++code) {
        const Message message(MessageCode(code), args);
        const std::string uk = MessageText(message, true);
        const std::string ru = MessageText(message, false);
        EXPECT_FALSE(uk.empty() || ru.empty()) << code;
        for (const Message& arg : args)
            EXPECT_EQ(uk.find(arg.Verbatim()) == uk.npos, ru.find(arg.Verbatim()) == ru.npos)
                << code << ": " << uk << " / " << ru;
        EXPECT_EQ(uk.find('%'), uk.npos) << uk;
        EXPECT_EQ(ru.find('%'), ru.npos) << ru;
    }
}

// A message quoting another words both in the same language; a verbatim text is left as it is.
TEST(Messages, ArgumentsAreWordedInTheLanguageOfTheWhole)
{
    const Message damaged(MessageCode::FileDamaged, {"12", MessageCode::NotFinite});
    EXPECT_EQ(MessageText(damaged, true),
              "Файл оцінювання пошкоджено (байт 12): значення не є скінченним числом.");
    EXPECT_EQ(MessageText(damaged, false),
              "Файл оценивания повреждён (байт 12): значение не является конечным числом.");
    EXPECT_EQ(MessageText("50 %1", false), "50 %1");
    EXPECT_TRUE(Message().Empty());
}
