#pragma once

#include <vector>

class Customer;

// Everyone in the running restaurant who is a customer: the counter
// customers, then the members of each group. Empty while no game runs.
std::vector<Customer *> everyCustomer();
