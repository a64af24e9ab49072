#pragma once

// Makes a new global Properties and fills it from the eight description
// files, in their fixed order, so that an item of a later file replaces the
// item of the same name of an earlier one.
void loadDescriptionFiles();
