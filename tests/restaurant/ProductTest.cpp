/*
 * Checks that a product built from a data entry takes its name, price, cost and stock from it and
 * shows counted stock on a label. productEntry builds the entry, the Product constructor reads it,
 * and refreshLabel later brings a changed stock into the label's text. The font comes from the
 * resources, so ProductTest registers it before a product is made. The catalogue tests create the
 * shared ProductCatalogue, add entries through addProduct and follow who holds a reference to the
 * result.
 */
#include "game/restaurant/Product.h"

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "game/restaurant/ProductCatalogue.h"
#include "tests/day/GlyphFont.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// A stock of std::nullopt leaves the value out of the entry altogether, which is not the same as
// -1, the stock of goods that are not counted.
RefPtr<Node> productEntry(const std::string &name, std::optional<int32_t> stock,
                          int32_t price = 0, int32_t productionCost = 0) {
  RefPtr<Node> entry(new Node("", "Node"));
  entry->add(Value::makeString("name", name, false));
  if (stock) {
    entry->add(Value::makeInteger("stock", *stock, false));
  }
  entry->add(Value::makeInteger("price", price, false));
  entry->add(Value::makeInteger("productioncost", productionCost, false));
  return entry;
}

class ProductTest : public ::testing::Test {
protected:
  void SetUp() override {
    resources.add("SECTION_LUNCHROOMDEFAULT", "FONT_PRODUCT_COUNTER",
                  font.get());
  }

  gui_test::ResourceScope resources;
  RefPtr<BitmapFont> font = day_test::twoGlyphFont();
};

TEST_F(ProductTest, ReadsItsEntry) {
  RefPtr<Product> product(new Product(productEntry("COFFEE", -1, 12, 4).get()));
  EXPECT_EQ(product->name, "COFFEE");
  EXPECT_EQ(product->price, 12);
  EXPECT_EQ(product->productionCost, 4);
  EXPECT_EQ(product->stock, Product::NOT_COUNTED);
  EXPECT_EQ(product->appliance, nullptr);
}

TEST_F(ProductTest, CountedStockShowsOnTheCounterLabel) {
  struct Case {
    const char *what;
    std::optional<int32_t> stock;
    int32_t storedStock;
    const char16_t *shown;
  };
  const Case cases[] = {
      {"not counted", -1, -1, nullptr},
      {"three left", 3, 3, u"3"},
      {"missing stock counts from 0", std::nullopt, 0, u"0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Product> product(
        new Product(productEntry("COOKIES", c.stock).get()));
    EXPECT_EQ(product->stock, c.storedStock);
    if (c.shown == nullptr) {
      EXPECT_FALSE(product->counterLabel);
      // With no label there is nothing to write, and the call must still return normally.
      product->refreshLabel();
      continue;
    }
    ASSERT_TRUE(product->counterLabel);
    Label &label = *product->counterLabel;
    EXPECT_EQ(label.getText(), c.shown);
    EXPECT_EQ(label.getColor(), 0xFF00u);
    EXPECT_EQ(label.getX(), 8);
    EXPECT_EQ(label.getY(), -8);
    EXPECT_EQ(label.getFont(), font.get());
    // The product's reference only; the button takes its own later.
    EXPECT_EQ(label.referenceCount(), 1);
  }
}

TEST_F(ProductTest, RefreshShowsTheChangedStock) {
  RefPtr<Product> product(new Product(productEntry("PIE", 3).get()));
  // The test lowers the public field itself, from 3 to 2; refreshLabel then brings the label to
  // the new number.
  --product->stock;
  product->refreshLabel();
  EXPECT_EQ(product->counterLabel->getText(), u"2");
}

// Runs without the ProductTest fixture, so no font is registered; the label is still made, with a
// null font and the text 5.
TEST(ProductWithoutFontTest, LabelWithoutItsFontStillCounts) {
  RefPtr<Product> product(new Product(productEntry("PIE", 5).get()));
  ASSERT_TRUE(product->counterLabel);
  EXPECT_EQ(product->counterLabel->getFont(), nullptr);
  EXPECT_EQ(product->counterLabel->getText(), u"5");
}

class ProductCatalogueTest : public ::testing::Test {
protected:
  void SetUp() override { ProductCatalogue::create(); }
  void TearDown() override { ProductCatalogue::releaseInstance(); }

  static ProductCatalogue &catalogue() { return *ProductCatalogue::instance(); }
};

TEST_F(ProductCatalogueTest, FindAnswersTheFirstProductOfAName) {
  Product *first = catalogue().addProduct(productEntry("COFFEE", -1, 10).get());
  catalogue().addProduct(productEntry("TEA", -1, 8).get());
  Product *second =
      catalogue().addProduct(productEntry("COFFEE", -1, 11).get());
  EXPECT_NE(first, second);
  // Of two products named COFFEE the one added first is found; the later one is still stored, at
  // index 2. Names match exactly, so "coffee" finds nothing.
  EXPECT_EQ(catalogue().find("COFFEE"), first);
  EXPECT_EQ(catalogue().find("TEA")->price, 8);
  EXPECT_EQ(catalogue().find("coffee"), nullptr);
  EXPECT_EQ(catalogue().find("CAKE"), nullptr);
  ASSERT_EQ(catalogue().products.size(), 3u);
  EXPECT_EQ(catalogue().products[2].get(), second);
}

TEST_F(ProductCatalogueTest, ProductOutlivesTheCatalogue) {
  RefPtr<Product> held(
      catalogue().addProduct(productEntry("COOKIES", 2).get()));
  // One reference is the catalogue's and one is held's; releasing the catalogue drops the first.
  EXPECT_EQ(held->referenceCount(), 2);
  // TearDown calls releaseInstance again, so it has to accept an instance that is already gone.
  ProductCatalogue::releaseInstance();
  EXPECT_EQ(ProductCatalogue::instance(), nullptr);
  EXPECT_EQ(held->referenceCount(), 1);
  EXPECT_EQ(held->name, "COOKIES");
  held->refreshLabel();
  EXPECT_EQ(held->counterLabel->getText(), u"2");
}

} // namespace
