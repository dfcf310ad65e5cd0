/*
 * The former name is in this header's path; the type inside has none.
 */
#pragma once
struct Walker {};
