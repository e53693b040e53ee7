#include "OVSPTextDelegateToken.h"

#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVQuireText.h"
#include "QuireTextTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OVPasteTextTokenTest : public QuireTextTest
{
};

// The pasted text goes whole, as its own stream object writes it (the
// engine's keyed document), framed where the first argument stands.
TEST_F(OVPasteTextTokenTest, CarriesTheWholePastedText)
{
    OVQuireText pasted(nullptr, nullptr);
    SetText(pasted, "INT. HOUSE - DAY\rJohn enters.");
    const OVGenericRange<int> range{4, 9};

    OVMemObject written(0, 1024);
    {
        OVODataStream writer(written);
        OVPasteTextToken(nullptr, "PasteText", true, &pasted, range).Write(writer);
    }
    OVMemObject expected(0, 1024);
    {
        OVODataStream writer(expected);
        writer.WriteStdString("PasteText");
        writer.WriteObject(pasted);
        writer.WriteRange(range);
        OVNullStreamObject none;
        writer.WriteObject(none);
        writer.WriteObject(none);
    }
    EXPECT_EQ(BytesOf(written), BytesOf(expected));
    // The frame holds the text itself.
    const std::string image(written.GetData(), static_cast<std::size_t>(written.GetLength()));
    EXPECT_NE(image.find("John enters."), std::string::npos);
}

} // namespace
