#include "model/document_bytes.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "model/sha256.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tolvanta;

// The published test vectors, and lengths around the block's last 8 bytes, where the padding
// moves into a block of its own.
TEST(Sha256, KnownDigests)
{
    const struct {
        std::string Bytes;
        const char* Digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha256Hex(c.Bytes), c.Digest) << c.Bytes.size();
}

// Both forms of one document read to the same evaluation, whatever stands before the JSON;
// an evaluation file whose description is 123 bytes long begins with "{" and stays one.
TEST(DocumentBytes, EitherFormIsToldByItsContent)
{
    Evaluation eval;
    eval.OutName = "y";
    eval.Formula = "2";
    eval.Description = std::string(123, 'd');
    std::ostringstream file;
    WriteEvaluation(file, eval);
    const std::string tvl = file.str();
    std::ostringstream json;
    ExportJson(json, eval);

    ASSERT_EQ(tvl[0], '{');
    EXPECT_FALSE(IsJsonDocument(tvl));
    for (const std::string& text :
         {json.str(), "\xEF\xBB\xBF" + json.str(), " \r\n\t" + json.str()}) {
        EXPECT_TRUE(IsJsonDocument(text)) << text.substr(0, 8);
        std::ostringstream again;
        WriteEvaluation(again, *ReadDocumentBytes(text));
        EXPECT_EQ(again.str(), tvl);
    }
    std::ostringstream fromFile;
    WriteEvaluation(fromFile, *ReadDocumentBytes(tvl));
    EXPECT_EQ(fromFile.str(), tvl);

    EXPECT_FALSE(IsJsonDocument(""));
    EXPECT_THROW(ReadDocumentBytes("{\"OutName\": }"), TolvantaError);
    EXPECT_THROW(ReadDocumentBytes("junk"), FileError);
}
