// The records of every YHBA filing kind keep their values in plain fields
// listed once, X(type, name): the fields, the accessors and the
// publication (inside KV_PUBLISH with C the class) come from that list.
#pragma once

#define KV_YHBA_FIELD(T, N) T F##N{};
#define KV_YHBA_ACCESS(T, N)                          \
    T Get##N() override { return F##N; }              \
    void Set##N(const T& value) override { F##N = value; }
#define KV_YHBA_PUBLISH(T, N) p.Prop(#N, &C::F##N);
