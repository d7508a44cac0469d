#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"

using namespace kv;

namespace {

struct IFoo : virtual IInterface {
    KV_DECLARE_IID("{11111111-2222-3333-4444-555555555555}");
    virtual int Foo() = 0;
};
struct IBar : virtual IInterface {
    KV_DECLARE_IID("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    virtual int Bar() = 0;
};
struct IBaz : virtual IInterface {
    KV_DECLARE_IID("{0F0F0F0F-0000-0000-0000-000000000001}");
};

int gLiving = 0;

class TFooBar : public TInterfacedObject, public virtual IFoo, public virtual IBar {
public:
    TFooBar() { ++gLiving; }
    ~TFooBar() override { --gLiving; }
    KV_INTERFACES(TInterfacedObject, IFoo, IBar)
    int Foo() override { return 1; }
    int Bar() override { return 2; }
};

class InterfaceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(gLiving, 0); }
    void TearDown() override { EXPECT_EQ(gLiving, 0) << "leaked or over-released"; }
};

// ---- GUIDs -----------------------------------------------------------------

TEST(GUID, TextRoundTripInUpperCase) {
    constexpr TGUID g("{925e9b5f-73a0-40c5-ba2a-36dfc8282801}");
    EXPECT_EQ(g.ToString(), "{925E9B5F-73A0-40C5-BA2A-36DFC8282801}");
    EXPECT_EQ(g.D1, 0x925E9B5Fu);
    EXPECT_EQ(g.D2, 0x73A0);
    EXPECT_EQ(g.D3, 0x40C5);
    EXPECT_EQ(g.D4[0], 0xBA);
    EXPECT_EQ(g.D4[7], 0x01);
    TGUID back;
    ASSERT_TRUE(TGUID::TryParse(g.ToString(), back));
    EXPECT_EQ(back, g);
    EXPECT_EQ(g, IBusinessObject::IID);
    EXPECT_FALSE(g == IInterface::IID);
}

TEST(GUID, MalformedTextsAreRejected) {
    for (const char* text : {
             "", "925E9B5F-73A0-40C5-BA2A-36DFC8282801", "{925E9B5F-73A0-40C5-BA2A-36DFC828280}",
             "{925E9B5F-73A0-40C5-BA2A-36DFC82828011}", "{925E9B5F-73A0-40C5-BA2A-36DFC828280G}",
             "{925E9B5F_73A0-40C5-BA2A-36DFC8282801}", "{925E9B5F-73A040C5-BA2A--36DFC8282801}",
             "(925E9B5F-73A0-40C5-BA2A-36DFC8282801)"}) {
        TGUID g(IInterface::IID);
        EXPECT_FALSE(TGUID::TryParse(text, g)) << text;
        EXPECT_EQ(g, IInterface::IID) << text;
    }
}

TEST(GUID, NewGUIDsAreRandomVersion4) {
    const TGUID a = TGUID::NewGUID(), b = TGUID::NewGUID();
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.IsNull());
    EXPECT_TRUE(TGUID().IsNull());
    EXPECT_EQ(a.D3 >> 12, 4);
    EXPECT_EQ(a.D4[0] >> 6, 2);
    TGUID back;
    EXPECT_TRUE(TGUID::TryParse(a.ToString(), back));
    EXPECT_EQ(back, a);
}

// Far more than one draw from the kernel makes: none repeats, none is
// blank, each keeps the version marks and reads back from its text.
TEST(GUID, ManyNewGUIDsStayDistinctVersion4) {
    std::set<std::string> texts;
    for (int i = 0; i < 5000; ++i) {
        const TGUID g = TGUID::NewGUID();
        ASSERT_FALSE(g.IsNull());
        ASSERT_EQ(g.D3 >> 12, 4);
        ASSERT_EQ(g.D4[0] >> 6, 2);
        TGUID back;
        ASSERT_TRUE(TGUID::TryParse(g.ToString(), back));
        ASSERT_EQ(back, g);
        ASSERT_TRUE(texts.insert(g.ToString()).second) << g.ToString();
    }
}

// Processes forked from one that made GUIDs already (as the host forks its
// helpers) must not repeat one another: no generator state is inherited.
TEST(GUID, ForkedProcessesMakeNoCommonGUID) {
    TGUID::NewGUID();
    constexpr int kProcesses = 6, kEach = 2000;
    std::vector<int> reads;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            for (int i = 0; i < kEach; ++i) {
                const std::string g = TGUID::NewGUID().ToString();
                if (::write(fds[1], g.data(), g.size()) != ssize_t(g.size())) ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        reads.push_back(fds[0]);
        children.push_back(pid);
    }
    std::set<std::string> seen;
    for (const int fd : reads) {
        std::string all;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) all.append(buf, size_t(n));
        ::close(fd);
        ASSERT_EQ(all.size(), size_t(kEach) * 38);
        for (size_t i = 0; i < all.size(); i += 38) seen.insert(all.substr(i, 38));
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(seen.size(), size_t(kProcesses) * kEach);
}

// ---- reference counting through IPtr ---------------------------------------

TEST_F(InterfaceTest, NewAdoptsTheCreatorReference) {
    IPtr<TFooBar> p = New<TFooBar>();
    EXPECT_EQ(p->RefCount(), 1);
    {
        IPtr<TFooBar> copy = p;
        EXPECT_EQ(p->RefCount(), 2);
        IPtr<TFooBar> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(p->RefCount(), 2);
    }
    EXPECT_EQ(p->RefCount(), 1);
    p = p;  // self-assignment keeps the object
    EXPECT_EQ(p->RefCount(), 1);
    p = nullptr;
    EXPECT_EQ(gLiving, 0);
}

TEST_F(InterfaceTest, AssignmentReleasesThePreviousObject) {
    IPtr<TFooBar> a = New<TFooBar>();
    IPtr<TFooBar> b = New<TFooBar>();
    EXPECT_EQ(gLiving, 2);
    a = b;
    EXPECT_EQ(gLiving, 1);
    EXPECT_EQ(b->RefCount(), 2);
}

TEST_F(InterfaceTest, DetachAndAdoptHandOverTheReference) {
    IPtr<TFooBar> p = New<TFooBar>();
    TFooBar* raw = p.detach();
    EXPECT_FALSE(p);
    EXPECT_EQ(raw->RefCount(), 1);
    IPtr<TFooBar> q = IPtr<TFooBar>::Adopt(raw);
    EXPECT_EQ(q->RefCount(), 1);
}

TEST_F(InterfaceTest, SupportsAnswersListedInterfacesOnly) {
    IPtr<TFooBar> obj = New<TFooBar>();
    IPtr<IFoo> foo = Supports<IFoo>(obj);
    ASSERT_TRUE(foo);
    EXPECT_EQ(foo->Foo(), 1);
    IPtr<IBar> bar;
    ASSERT_TRUE(Supports(foo, bar));
    EXPECT_EQ(bar->Bar(), 2);
    EXPECT_TRUE(Supports<IInterface>(bar));
    EXPECT_EQ(obj->RefCount(), 3);

    IPtr<IBaz> baz;
    EXPECT_FALSE(Supports(obj, baz));
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(obj->QueryInterface(IBaz::IID, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(obj->RefCount(), 3);
    EXPECT_FALSE(Supports<IFoo>(static_cast<IInterface*>(nullptr)));
}

TEST_F(InterfaceTest, OutSlotReceivesAReferencedPointer) {
    IPtr<TFooBar> obj = New<TFooBar>();
    IPtr<IFoo> foo = Supports<IFoo>(obj);
    ASSERT_EQ(obj->QueryInterface(IFoo::IID, foo.out()), S_OK);  // replaces the old reference
    EXPECT_EQ(obj->RefCount(), 2);
}

// ---- local-variable holder -------------------------------------------------

TEST_F(InterfaceTest, LocalVarFreesTheObjectWithTheLastReference) {
    struct TPlain {
        ~TPlain() { --gLiving; }
    };
    ++gLiving;
    TPlain* ref = nullptr;
    TPlain* made = new TPlain;
    IPtr<ILocalVarObject> holder = NewLocalVar(made, ref);
    EXPECT_EQ(ref, made);
    IPtr<ILocalVarObject> second = holder;
    holder = nullptr;
    EXPECT_EQ(gLiving, 1);
    EXPECT_TRUE(Supports<ILocalVarObject>(second));
    second = nullptr;
    EXPECT_EQ(gLiving, 0);
}

}  // namespace
