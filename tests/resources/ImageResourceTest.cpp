/*
 * Describes resources from single XML elements, loads them from PNG and XML files in a temporary
 * folder, and checks the surface, payload and error state that result. Describing only records the
 * attributes; load() reads the files, and unload() undoes it. The image tests share two small
 * pictures and follow how a mask's red channel becomes alpha. The remaining tests cover which
 * descriptions may share one resource, and XML documents, which load without error even when the
 * file is absent.
 */
#include "engine/resources/Font.h"
#include "engine/resources/Image.h"
#include "engine/resources/Xmlfile.h"
#include "tests/TemporaryFolder.h"
#include "tests/resources/ResourceKindsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Valid only while the image holds a surface, that is, between a successful load and an unload.
uint32_t pixelAt(const Image &image, int32_t x, int32_t y) {
  return image.surface->pixelWords()[image.surface->pixelIndex(x, y)];
}

class ImageResourceTest : public ::testing::Test {
protected:
  // Runs before each test of the fixture, and a fatal failure here keeps the test body from
  // running. The second pixel of picture.png has alpha 0x80, which lets the tests tell a kept
  // alpha from a replaced one.
  void SetUp() override {
    // Red 200 and red 0, with colours the mask must not keep.
    ASSERT_TRUE(writeRgbaPng(folder.file("images/glow.png"), 2, 1,
                             {0xFFC80A14, 0xFF00FFFF}));
    ASSERT_TRUE(writeRgbaPng(folder.file("images/picture.png"), 2, 1,
                             {0xFF102030, 0x80405060}));
  }

  TemporaryFolder folder;
};

TEST_F(ImageResourceTest, AMaskAloneIsSolidColourWithItsRedAsAlpha) {
  auto image = describeResource<Image>(
      R"(<Image id="GLOW" mask="images/glow.png" color="#336699"/>)");
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->onlyMask);
  // With no picture given, the mask's path takes the place of the file and the mask path stays
  // empty.
  EXPECT_EQ(image->file, "images/glow.png");
  EXPECT_EQ(image->maskFile, "");
  image->load();
  EXPECT_TRUE(image->isLoaded());
  ASSERT_FALSE(image->hasError());
  ASSERT_EQ(image->getPayload(), image->surface.get());
  // Red 0xC8 becomes the alpha, and the colour comes from the description instead of the PNG.
  EXPECT_EQ(pixelAt(*image, 0, 0), 0xC8336699);
  // Red 0 makes the pixel fully transparent, but its colour is still filled in.
  EXPECT_EQ(pixelAt(*image, 1, 0), 0x00336699);
  EXPECT_TRUE(image->surface->hasAlpha);
  EXPECT_TRUE(image->surface->changed);
}

TEST_F(ImageResourceTest, AMaskFileGivesThePictureItsAlpha) {
  auto image = describeResource<Image>(
      R"(<Image id="P" file="images\picture.png" mask="images/glow.png"/>)");
  image->load();
  ASSERT_FALSE(image->hasError());
  // The backslash in the file attribute is accepted as a separator, and only the alpha byte of the
  // picture changes.
  EXPECT_EQ(pixelAt(*image, 0, 0), 0xC8102030);
  EXPECT_EQ(pixelAt(*image, 1, 0), 0x00405060);

  auto unmasked = describeResource<Image>(
      R"(<Image id="P" file="images/picture.png" mask="images/none.png"/>)");
  unmasked->load();
  EXPECT_FALSE(unmasked->hasError()) << "a missing mask leaves the picture";
  // The picture's own alpha 0x80 survives when no mask could be read.
  EXPECT_EQ(pixelAt(*unmasked, 1, 0), 0x80405060);

  // A mask of another size covers what the two share.
  ASSERT_TRUE(writeRgbaPng(folder.file("images/big.png"), 3, 2,
                           {0xFF110000, 0xFF220000, 0xFF330000, 0xFF440000,
                            0xFF550000, 0xFF660000}));
  ASSERT_TRUE(
      writeRgbaPng(folder.file("images/small.png"), 1, 1, {0xFF770000}));
  auto big = describeResource<Image>(
      R"(<Image id="P" file="images/picture.png" mask="images/big.png"/>)");
  big->load();
  EXPECT_EQ(pixelAt(*big, 0, 0), 0x11102030);
  // The mask replaces the alpha and does not scale it: 0x22 stands as it is, where multiplying by
  // the picture's 0x80 would give about 0x11.
  EXPECT_EQ(pixelAt(*big, 1, 0), 0x22405060);
  auto small = describeResource<Image>(
      R"(<Image id="P" file="images/picture.png" mask="images/small.png"/>)");
  small->load();
  EXPECT_EQ(pixelAt(*small, 0, 0), 0x77102030);
  // The one-pixel mask does not reach this column, so alpha 0x80 stays.
  EXPECT_EQ(pixelAt(*small, 1, 0), 0x80405060);
}

TEST_F(ImageResourceTest, WithoutItsAlphaChannelTheSurfaceDrawsOpaque) {
  auto image = describeResource<Image>(
      R"(<Image id="P" file="images/picture.png" usealphachannel="false"/>)");
  image->load();
  ASSERT_FALSE(image->hasError());
  // The attribute acts on the surface's flag alone, so drawing ignores alpha values that are still
  // stored.
  EXPECT_FALSE(image->surface->hasAlpha);
  EXPECT_EQ(pixelAt(*image, 1, 0), 0x80405060) << "the pixels keep theirs";
}

TEST_F(ImageResourceTest, AnythingButAPictureEndsLoadedWithItsError) {
  folder.write("images/text.png", std::string("not a picture"));
  // The signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes end within the start of the
  // next chunk: a PNG by its header, but with no picture data.
  folder.write("images/cut.png",
               folder.read("images/picture.png").substr(0, 40));
  // The last element shows that a missing mask is an error when it is the only source, unlike a
  // missing mask beside a picture.
  for (const char *element :
       {R"(<Image id="I" file="images/missing.png"/>)",
        R"(<Image id="I" file="images/text.png"/>)",
        R"(<Image id="I" file="images/cut.png"/>)", R"(<Image id="I"/>)",
        R"(<Image id="I" mask="images/missing.png"/>)"}) {
    SCOPED_TRACE(element);
    auto image = describeResource<Image>(element);
    image->load();
    // A failed load still counts as loaded, so callers must look at hasError() or the payload to
    // learn whether it worked.
    EXPECT_TRUE(image->isLoaded());
    EXPECT_TRUE(image->hasError());
    EXPECT_EQ(image->getPayload(), nullptr);
  }
}

TEST_F(ImageResourceTest, UnloadingDropsTheSurface) {
  auto image =
      describeResource<Image>(R"(<Image id="P" file="images/picture.png"/>)");
  image->load();
  ASSERT_NE(image->getPayload(), nullptr);
  image->unload();
  // The loaded state is cleared along with the payload.
  EXPECT_FALSE(image->isLoaded());
  EXPECT_EQ(image->getPayload(), nullptr);
}

TEST(ResourceMatching, OnlyTheSameKindDescribedAlikeIsShared) {
  struct Case {
    const char *first;
    const char *second;
    bool shared;
  };
  // The id and a sound's volume do not count, and a leading backslash in a path is ignored.
  // Whatever changes the loaded result does count: colour, mask, alpha use, format or size. The
  // same path used as a mask and as a file makes two different images, and equal paths never join
  // two kinds.
  const Case cases[] = {
      {R"(<Image id="A" file="a.png"/>)", R"(<Image id="B" file="\a.png"/>)",
       true},
      {R"(<Image id="A" file="a.png"/>)", R"(<Image id="B" file="b.png"/>)",
       false},
      {R"(<Image id="A" file="a.png"/>)",
       R"(<Image id="B" file="a.png" color="#FF0000"/>)", false},
      {R"(<Image id="A" file="a.png"/>)",
       R"(<Image id="B" file="a.png" mask="m.png"/>)", false},
      {R"(<Image id="A" file="a.png"/>)",
       R"(<Image id="B" file="a.png" usealphachannel="false"/>)", false},
      {R"(<Image id="A" mask="a.png"/>)", R"(<Image id="B" file="a.png"/>)",
       false},
      {R"(<Image id="A" file="a.png"/>)",
       R"(<Font id="B" file="a.png" format="a.xml"/>)", false},
      {R"(<Font id="A" file="a.png" format="a.xml"/>)",
       R"(<Font id="B" file="a.png" format="a.xml"/>)", true},
      {R"(<Font id="A" file="a.png" format="a.xml"/>)",
       R"(<Font id="B" file="a.png" format="b.xml"/>)", false},
      {R"(<Font id="A" file="a.png" size="12"/>)",
       R"(<Font id="B" file="a.png" size="14"/>)", false},
      {R"(<Sound id="A" file="a.wav"/>)",
       R"(<Sound id="B" file="a.wav" volume="10"/>)", true},
      {R"(<Sound id="A" file="a.xml"/>)", R"(<Xmlfile id="B" file="a.xml"/>)",
       false},
      {R"(<Xmlfile id="A" file="a.xml"/>)", R"(<Xmlfile id="B" file="a.xml"/>)",
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    // Without a type argument the helper returns the base class, and the element's name decides
    // the kind.
    RefPtr<Resource> first = describeResource(c.first);
    RefPtr<Resource> second = describeResource(c.second);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->matches(*second), c.shared);
    // Checked in both directions, because the answer must not depend on which resource is asked.
    EXPECT_EQ(second->matches(*first), c.shared);
  }
}

TEST(XmlfileResource, ReadsItsDocumentAndNeverFails) {
  TemporaryFolder folder;
  folder.write("data/level.xml",
               R"(<level><Integer id="DAYS" value="7"/></level>)");
  folder.write("data/broken.xml", "no markup at all");
  struct Case {
    const char *file;
    int children;
  };
  // The first document has one element under its root; unreadable markup and a missing file must
  // both give an empty document.
  for (const Case &c : {Case{"data/level.xml", 1}, Case{"data/broken.xml", 0},
                        Case{"data/missing.xml", 0}}) {
    SCOPED_TRACE(c.file);
    auto xml =
        describeResource<Xmlfile>(std::string(R"(<Xmlfile id="X" file=")") +
                                  c.file + R"(" archive="zip"/>)");
    xml->load();
    EXPECT_TRUE(xml->isLoaded());
    EXPECT_FALSE(xml->hasError());
    // The payload exists even for the missing file, so users of an Xmlfile get an empty document
    // and not null.
    ASSERT_NE(xml->getPayload(), nullptr);
    EXPECT_EQ(xml->document->count(), c.children);
  }
}

} // namespace
