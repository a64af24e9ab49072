#include "game/restaurant/Product.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"

const TypeRecord Product::typeRecord{&RefCounted::typeRecord};

Product::Product(Abstract *entry) {
  Node &node = asNode(entry);
  name = node.findValue("name").toString();
  stock = node.findValue("stock").toInt();
  productionCost = node.findValue("productioncost").toInt();
  price = node.findValue("price").toInt();
}
