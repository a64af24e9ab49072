#pragma once

// One static record per class, naming the record of its base. Records are
// constant-initialised, so they are linked before any code runs.
struct TypeRecord {
  const TypeRecord *parent;
};
