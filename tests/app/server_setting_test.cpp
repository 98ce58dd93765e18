#include "app/core/data_paths.h"
#include "app/core/server_setting.h"
#include "files.h"
#include "platform/db/db_error.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The setting is read from what an administrator may write by hand, written only without a
// password, and removed to run on the files again; a password never shows in a message.
TEST(ServerSettingTest, IsReadAsWrittenRefusesPasswordsAndHidesThem)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(u"data"_s));
    EXPECT_FALSE(app::readServerSetting(home.path()));

    const struct
    {
        const char* text;
        std::optional<QString> connection;
    } files[] = {
        {"# connection=host=cu\n\nConnection = service=vanthu\n", u"service=vanthu"_s},
        {"# may chu cua van phong\r\n\r\nconnection=service=vanthu \r\n", u"service=vanthu"_s},
        {"connection=\nconnection=host=10.0.0.5 dbname=vanthu\n", u"host=10.0.0.5 dbname=vanthu"_s},
        {"", std::nullopt},
    };
    for (const auto& f : files) {
        ASSERT_TRUE(test::writeFile(app::serverSettingPath(home.path()), f.text));
        EXPECT_EQ(app::readServerSetting(home.path()), f.connection) << f.text;
    }

    ASSERT_EQ(app::writeServerSetting(home.path(), u" host=maychu dbname=vanthu "_s), QString());
    EXPECT_EQ(app::readServerSetting(home.path()), u"host=maychu dbname=vanthu"_s);
    for (const QString& secret : {u"host=maychu password=bimat"_s, u"postgresql://vanthu:bimat@maychu/vanthu"_s}) {
        EXPECT_FALSE(app::writeServerSetting(home.path(), secret).isEmpty()) << secret.toStdString();
        EXPECT_EQ(app::readServerSetting(home.path()), u"host=maychu dbname=vanthu"_s); // unchanged
        EXPECT_FALSE(app::shownConnection(secret).contains(u"bimat"_s)) << app::shownConnection(secret).toStdString();
        const db::DbError refused(db::errc::InvalidPassword, u"password authentication failed"_s);
        EXPECT_FALSE(app::serverFailureText(refused, secret).contains(u"bimat"_s));
    }
    EXPECT_EQ(app::shownConnection(u"host=a password=x dbname=b password=y"_s),
              u"host=a password=*** dbname=b password=***"_s);

    EXPECT_TRUE(app::removeServerSetting(home.path()));
    EXPECT_FALSE(app::readServerSetting(home.path()));
    EXPECT_TRUE(app::removeServerSetting(home.path())); // nothing to remove
}

} // namespace
