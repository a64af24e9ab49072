/*
 * Merges the listed files into one temporary document, lets registered creators turn its items
 * into objects, then empties it.
 */
#include "engine/core/DescriptionFiles.h"

#include "engine/core/Document.h"
#include "engine/core/Properties.h"

void loadDescriptionFiles() {
  Properties::create();
  RefPtr<Document> document(new Document(""));
  for (const char *name : DESCRIPTION_FILES) {
    document->addFile(name);
  }
  document->load();
  instantiateDescribed(*document);
  document->clearChildren();
}
