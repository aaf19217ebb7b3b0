// Listings, the request frame (tokens and the one retry) and the account queries of the
// cloud-drive client, against the local Drive double over TLS.
#include "DriveTeste.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <ctime>
#include <iterator>

namespace {

// Walks a list from `item` to its end. The pointer is a copy, so the caller's stays on the first
// item and can still be read afterwards. A null item starts with r = -1 and gives an empty list.
QStringList titulos(TGoogleDrive &c, TGDFileInfo *item)
{
    QStringList out;
    for (int r = item ? 0 : -1; r == 0; r = c.FindNext(item))
        out << item->Title();
    return out;
}

} // namespace

using DriveListagem = DriveTeste;

TEST_F(DriveListagem, PagesJoinInOneSortedListWithTheFoldersFirst)
{
    // Five items match (one lies in another folder, one is in the trash), so pages of 2 come as 2
    // + 2 + 1: the three requests counted below.
    local.setPageSize(2);
    local.addItem(arquivo("1", "c", "P"));
    local.addItem(arquivo("2", "b", "P"));
    local.addItem(arquivo("3", "A", "P"));
    local.addItem(arquivo("x", "outra pasta", "Q"));
    DriveLocal::Item lixo = arquivo("t", "apagado", "P");
    lixo.trashed = true;
    local.addItem(lixo);
    local.addItem(arquivo("4", "Zeta", "P"));
    local.addItem(pasta("5", "zz pasta", "P")); // arrives on the last page

    TGDFileInfo *item = nullptr;
    ASSERT_EQ(cliente->FindFirst(item, QStringLiteral("P")), 0);
    // The order ignores case, or "Zeta" would come before "b". The folder leads although it came
    // last, so the sort has to cover the joined pages and not each page alone.
    EXPECT_EQ(titulos(*cliente, item), (QStringList{"zz pasta", "A", "b", "c", "Zeta"}));
    EXPECT_EQ(cliente->findCacheCount(), 1);
    EXPECT_EQ(item->ParentID(), QStringLiteral("P"));
    // One access token serves all three pages.
    EXPECT_EQ(tokens, 1);

    const auto lista = local.received(QStringLiteral("list"));
    ASSERT_EQ(lista.size(), 3);
    for (const auto &r : lista) {
        EXPECT_EQ(r.query.value("q"), QStringLiteral("'P' in parents and trashed=false"));
        // The client asks for 1000 items while the double gives 2. A short page is therefore no
        // sign of the end: only a missing nextPageToken is.
        EXPECT_EQ(r.query.value("pageSize"), QStringLiteral("1000"));
        EXPECT_EQ(r.query.value("fields"), QStringLiteral("nextPageToken,files(") + TGoogleDrive::kFields + ")");
        // The raw text is compared because the decoded map hides both how the spaces and quotes
        // were escaped and that q comes last.
        EXPECT_TRUE(r.rawQuery.endsWith("&q=%27P%27+in+parents+and+trashed%3Dfalse")) << r.rawQuery.toStdString();
    }
    EXPECT_FALSE(lista[0].query.contains("pageToken"));
    EXPECT_EQ(lista[1].query.value("pageToken"), QStringLiteral("pg/2+=")); // encoded as %2B and %3D
    // A bare + would be decoded as a space and the double would not get back the token it gave
    // out.
    EXPECT_TRUE(lista[1].rawQuery.contains("pageToken=pg%2F2%2B%3D&q="));
    EXPECT_EQ(lista[2].query.value("pageToken"), QStringLiteral("pg/4+="));
    EXPECT_EQ(lista[0].header("Authorization"), "Bearer ya29.token-1");
}

TEST_F(DriveListagem, FindNextCloseAndTheCache)
{
    local.addItem(arquivo("1", "um", "P"));
    local.addItem(arquivo("2", "dois", "P"));
    local.addItem(pasta("v", "vazia", "R"));

    // Starts as an address that is not null and is never followed, so the null below can only have
    // been written by FindFirst.
    TGDFileInfo *vazio = reinterpret_cast<TGDFileInfo *>(1);
    EXPECT_EQ(cliente->FindFirst(vazio, QStringLiteral("v")), -1); // an empty folder
    EXPECT_EQ(vazio, nullptr);
    EXPECT_EQ(cliente->findCacheCount(), 1); // its empty list joins the cache

    TGDFileInfo *item = nullptr;
    ASSERT_EQ(cliente->FindFirst(item, QStringLiteral("P")), 0);
    EXPECT_EQ(cliente->findCacheCount(), 2);
    // The list is sorted by title, so "dois" comes before "um" although it was added later.
    EXPECT_EQ(item->Title(), QStringLiteral("dois"));
    ASSERT_EQ(cliente->FindNext(item), 0);
    TGDFileInfo *ultimo = item;
    // The end is told by the result alone. The pointer stays on the last item, so a loop must test
    // the result and not wait for a null.
    EXPECT_EQ(cliente->FindNext(item), -1); // the last item: kept
    EXPECT_EQ(item, ultimo);

    TGDFileInfo *outro = nullptr;
    ASSERT_EQ(cliente->FindFirst(outro, QStringLiteral("P")), 0);
    // Listing the same folder again makes a list of its own instead of reusing the earlier one:
    // one empty list and two of "P" make 3.
    EXPECT_EQ(cliente->findCacheCount(), 3);
    // Any item of a list will do to close it, here the last one. `item` belongs to the list that
    // goes and is not used again.
    cliente->FindClose(item); // the whole list of that search goes
    EXPECT_EQ(cliente->findCacheCount(), 2);
    EXPECT_EQ(cliente->FindNext(outro), 0); // the other search is untouched

    // An item whose list the client does not hold.
    TGDFileList alheia(local.base());
    // This item hangs on a list made here, which the client's cache does not know. That must be an
    // error, not the -1 that means the end of a list.
    TGDFileInfo *estranho = TGDFileInfo::FromJSON(R"({"id":"z"})", &alheia);
    try {
        cliente->FindNext(estranho);
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Such FileInfo does not exist"));
    }
    cliente->ClearFindCache();
    EXPECT_EQ(cliente->findCacheCount(), 0);
}

TEST_F(DriveListagem, RootSharedWithMeAndNames)
{
    local.addItem(arquivo("1", "na raiz", "root0"));
    DriveLocal::Item compartilhado = arquivo("2", "de outro", "alheia");
    compartilhado.sharedWithMeTime = QStringLiteral("2024-01-01T00:00:00.000Z");
    local.addItem(compartilhado);
    local.addItem(arquivo("3", "O'Neil\\", "root0"));
    local.addItem(arquivo("4", "O'Neil", "root0"));

    TGDFileInfo *item = nullptr;
    ASSERT_EQ(cliente->FindFirst(item, QString()), 0); // no folder: the root
    EXPECT_EQ(titulos(*cliente, item), (QStringList{"na raiz", "O'Neil", "O'Neil\\"}));
    EXPECT_EQ(item->ParentID(), QStringLiteral("root0"));
    // The query can use the alias 'root', but the items must carry the real ID, root0, as their
    // parent. That is why about and root are asked before the list.
    EXPECT_EQ(rotas(), (QStringList{"about", "root", "list"}));
    EXPECT_EQ(local.received("list")[0].query.value("q"), QStringLiteral("'root' in parents and trashed=false"));

    // Here q names no parent, so the item is found although its folder, "alheia", is not one the
    // double was given.
    ASSERT_EQ(cliente->FindFirstSharedWithMe(item), 0);
    EXPECT_EQ(titulos(*cliente, item), QStringList{"de outro"});
    EXPECT_EQ(local.received("list").last().query.value("q"), QStringLiteral("sharedWithMe=true"));

    // Quote and backslash escaped, control characters left out.
    ASSERT_EQ(cliente->FindByName(item, QStringLiteral("O'Ne\til\\")), 0);
    EXPECT_EQ(item->ID(), QStringLiteral("3"));
    // A search by name does not say which folder the item lies in, so its parent stays empty.
    EXPECT_EQ(item->ParentID(), QString());
    // On the wire this is name='O\'Neil\\'. Without the escapes the quote would end the string
    // early and the last backslash would swallow the closing quote.
    EXPECT_EQ(local.received("list").last().query.value("q"), QStringLiteral("name='O\\'Neil\\\\'"));
    EXPECT_EQ(local.received("list").last().status, 200);

    ASSERT_EQ(cliente->FindByName(item, QStringLiteral("O'Neil"), QStringLiteral("trashed=false")), 0);
    EXPECT_EQ(item->ID(), QStringLiteral("4"));
    // The extra condition is joined with "and" only when both parts are there. With one of them
    // empty, as in the next two searches, the other stands alone and no stray "and" is left.
    EXPECT_EQ(local.received("list").last().query.value("q"), QStringLiteral("name='O\\'Neil' and trashed=false"));
    ASSERT_EQ(cliente->FindByName(item, QString(), QStringLiteral("trashed=false")), 0);
    EXPECT_EQ(local.received("list").last().query.value("q"), QStringLiteral("trashed=false"));
    // A condition of blanks counts as none.
    ASSERT_EQ(cliente->FindByName(item, QStringLiteral("O'Neil"), QStringLiteral("  ")), 0);
    EXPECT_EQ(local.received("list").last().query.value("q"), QStringLiteral("name='O\\'Neil'"));
    EXPECT_EQ(cliente->FindByName(item, QStringLiteral("ninguém")), -1);
}

TEST_F(DriveListagem, TheFrameRetriesOnceAfter401Or403)
{
    local.addItem(arquivo("1", "um", "P"));
    TGDFileInfo *item = nullptr;

    // A token the double no longer takes: one call to the source, the retry succeeds.
    cliente->setAccessToken(QStringLiteral("vencido"));
    ASSERT_EQ(cliente->FindFirst(item, QStringLiteral("P")), 0);
    EXPECT_EQ(tokens, 1);
    // The refused request and its retry.
    EXPECT_EQ(local.received("list").size(), 2);
    EXPECT_EQ(local.received("list")[0].status, 401);

    // 401 twice: the error after the one retry.
    local.clearReceived();
    // Statuses are used up one per request, and 0 lets the double answer normally. A client that
    // retried twice would reach the 0 and succeed, so the error proves there is one retry.
    local.force("list", {401, 401, 0});
    try {
        cliente->FindFirst(item, QStringLiteral("P"));
        FAIL() << "no error";
    } catch (const EGoogleDriveError &e) {
        EXPECT_EQ(e.status(), 401);
    }
    EXPECT_EQ(local.received("list").size(), 2);
    // `tokens` is not reset by clearReceived(), so it grows through the test: 1 from the first
    // listing, 2 here, 3 after the 403.
    EXPECT_EQ(tokens, 2);

    // A 403 (no rights): one retry with new tokens, then the error.
    local.clearReceived();
    local.force("userinfo", {403, 403});
    EXPECT_THROW(cliente->GetAccountInfo(), EGoogleDriveError);
    EXPECT_EQ(local.received("userinfo").size(), 2);
    EXPECT_EQ(tokens, 3);
    // The forced answers are used up, so this query succeeds. An ID kept from before the failure
    // would have hidden that the fields were emptied.
    EXPECT_EQ(cliente->GetUserID(), QStringLiteral("u1")); // fields were cleared, asked again

    // Page 1 retried, then a 401 on page 2: the retry is spent, the error passes.
    local.setPageSize(1);
    local.addItem(arquivo("2", "dois", "P"));
    local.clearReceived();
    // Emptied so that the count further down covers only the listing that fails halfway.
    cliente->ClearFindCache();
    // Three requests: page 1 refused, page 1 again and answered, page 2 refused. The one retry
    // belongs to the whole listing, not to each page.
    local.force("list", {401, 0, 401});
    try {
        cliente->FindFirst(item, QStringLiteral("P"));
        FAIL() << "no error";
    } catch (const EGoogleDriveError &e) {
        EXPECT_EQ(e.status(), 401);
    }
    EXPECT_EQ(local.received("list").size(), 3);
    // What page 1 brought stays in the cache.
    ASSERT_EQ(cliente->findCacheCount(), 1);
    // The pointer is set even though FindFirst threw. It shows "um", the only item that page 1
    // brought, while the full list would have begun with "dois".
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Title(), QStringLiteral("um"));

    // 201 where 200 is required: no item, no error.
    cliente->ClearFindCache();
    local.force("list", {201});
    EXPECT_EQ(cliente->FindFirst(item, QStringLiteral("P")), -1);
    EXPECT_EQ(item, nullptr);
}

TEST_F(DriveListagem, TokensOnlyFromTheSourceAndItsErrorsPass)
{
    // With no source there is no way to get a token, and the call must end in the client's own
    // error.
    cliente->setTokenSource({});
    EXPECT_THROW(cliente->GetAccountInfo(), EGoogleDriveError);
    // What the source throws reaches the caller unchanged, with its own type and message.
    cliente->setTokenSource([](TGoogleDrive &) { throw AppError(QStringLiteral("Authorization cancelled")); });
    try {
        cliente->GetAccountInfo();
        FAIL() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Authorization cancelled"));
    }
    // Both calls failed before anything was sent, since a request is not made without a token.
    EXPECT_TRUE(local.received().isEmpty());

    // A new refresh token or scope asks for new tokens.
    cliente->setTokenSource([this](TGoogleDrive &c) { c.setAccessToken(local.issueToken()); });
    cliente->setAccessToken(QStringLiteral("a"));
    // A different refresh token may stand for another account, so the access token obtained
    // earlier is dropped.
    cliente->setRefreshToken(QStringLiteral("r"));
    EXPECT_EQ(cliente->AccessToken(), QString());
    cliente->setAccessToken(QStringLiteral("a"));
    // The same value again changes nothing, so the access token stays.
    cliente->setRefreshToken(QStringLiteral("r"));
    EXPECT_EQ(cliente->AccessToken(), QStringLiteral("a"));
    // Tokens are granted for a scope. A new one therefore drops the refresh token as well, not
    // just the access token.
    cliente->setScope(QStringLiteral("s"));
    EXPECT_EQ(cliente->AccessToken(), QString());
    EXPECT_EQ(cliente->RefreshToken(), QString());
}

TEST_F(DriveListagem, AccountQuotaRootAndSharedDrives)
{
    DriveLocal::Account conta;
    conta.userName = QStringLiteral("Clínica São Lucas");
    conta.limit = 0; // no limit given
    conta.usage = 5000;
    conta.drives = {{"d1", "Laudos"}, {"d2", "Imagens"}, {"d3", "Financeiro"}};
    local.setAccount(conta);
    // Three shared drives in pages of 2 make the two requests checked below.
    local.setPageSize(2);

    EXPECT_EQ(cliente->GetUserName(), QStringLiteral("Clínica São Lucas"));
    EXPECT_EQ(cliente->GetUserEMail(), QStringLiteral("clinica@teste.example"));
    EXPECT_EQ(cliente->GetUserID(), QStringLiteral("u1"));
    // One answer fills name, e-mail and ID, so the second and third getters find their fields
    // already there.
    EXPECT_EQ(local.received("userinfo").size(), 1); // kept

    // A limit of 0: every quota or root query asks again.
    EXPECT_EQ(cliente->GetQuota(), 0);
    EXPECT_EQ(cliente->GetQuotaUsed(), 5000);
    EXPECT_EQ(cliente->GetRootFolderID(), QStringLiteral("root0"));
    // Each of the three getters asked for about and root once. The limit is what tells that the
    // answers are held, and 0 looks the same as not yet asked.
    EXPECT_EQ(local.received("about").size(), 3);
    EXPECT_EQ(local.received("root").size(), 3);

    conta.limit = 1000000;
    conta.usageInTrash = 77;
    local.setAccount(conta);
    // With a limit above 0 this query is the last that has to ask: about goes from 3 to 4 and the
    // next two getters read what is kept.
    EXPECT_EQ(cliente->GetQuota(), 1000000);
    EXPECT_EQ(cliente->GetQuotaUsedInTrash(), 77);
    EXPECT_EQ(cliente->GetRootFolderID(), QStringLiteral("root0"));
    EXPECT_EQ(local.received("about").size(), 4); // kept once the limit is known

    cliente->LoadDrives();
    EXPECT_EQ(cliente->SharedDrives(), (QStringList{"d1=Laudos", "d2=Imagens", "d3=Financeiro"}));
    const auto paginas = local.received("drives");
    ASSERT_EQ(paginas.size(), 2);
    // The first page carries no pageToken, and the whole raw query is compared, its order
    // included.
    EXPECT_EQ(paginas[0].rawQuery, QStringLiteral("fields=nextPageToken,drives(id,name)&pageSize=100"));
    EXPECT_EQ(paginas[1].query.value("pageToken"), QStringLiteral("pg/2+="));

    // Answers that are not JSON objects, or a 2xx other than 200: fields empty, no error.
    local.replaceNextBody("userinfo", "[\"Clínica\"]");
    cliente->GetAccountInfo();
    EXPECT_EQ(local.received("userinfo").size(), 2);
    local.force("userinfo", {201});
    EXPECT_EQ(cliente->GetUserName(), QString());
    // The array above left the name empty, so GetUserName() had to ask: the third request,
    // answered 201, which leaves it empty once more.
    EXPECT_EQ(local.received("userinfo").size(), 3);
    EXPECT_EQ(cliente->GetUserName(), QStringLiteral("Clínica São Lucas")); // asked again
    local.replaceNextBody("about", "limite: muito");
    cliente->GetDriveAccountInfo();
    EXPECT_EQ(local.received("about").last().status, 200);
    // The unreadable answer was the fifth about request. It cleared the limit too, so this getter
    // sends the sixth.
    EXPECT_EQ(cliente->GetQuotaUsed(), 5000); // 0 after that answer, so asked again
    EXPECT_EQ(local.received("about").size(), 6);

    TGDFileInfo *item = nullptr;
    local.addItem(arquivo("1", "um", "P"));
    local.replaceNextBody("list", R"({"files":"nenhum"})");
    // "files" holds a string instead of an array: it counts as an empty list, not as an error.
    EXPECT_EQ(cliente->FindFirst(item, QStringLiteral("P")), -1);
    local.replaceNextBody("list", R"({"files":[1,"x",{"id":"1","name":"um","size":"abc"}]})");
    ASSERT_EQ(cliente->FindFirst(item, QStringLiteral("P")), 0);
    // A size that is not a number reads as 0 and the item is kept.
    EXPECT_EQ(item->Size(), 0);
    EXPECT_EQ(cliente->FindNext(item), -1); // elements that are not objects make no item
}

namespace {

// The machine's zone for one test, the tests' own zone back afterwards.
class FusoDaListagem
{
public:
    // The old zone is saved in the initialiser, before the body overwrites it. tzset() is needed
    // because the C library keeps the zone it read before.
    explicit FusoDaListagem(const char *tz) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~FusoDaListagem()
    {
        qputenv("TZ", m_old);
        tzset();
    }
    // A copy would put the old zone back when it died, while the first object still needs the new
    // one.
    FusoDaListagem(const FusoDaListagem &) = delete;
    FusoDaListagem &operator=(const FusoDaListagem &) = delete;

private:
    QByteArray m_old;
};

} // namespace

// Every field of every listed item comes from its own object, whatever page brought it.
TEST_F(DriveListagem, ListedItemsReadTheirOwnObjects)
{
    // São Paulo is three hours behind UTC, so 13:00 UTC must read as 10:00. The bare date
    // 2024-01-02 counts as midnight UTC and falls on the evening before, at 21:00.
    const FusoDaListagem fuso("America/Sao_Paulo");
    // f1 and f2 come on the first page and f3 on the second, while the sorted list starts with the
    // folder f2. Neighbours in the list are thus not neighbours in the answers.
    local.setPageSize(2);
    // The size comes from the content: "12345" makes the 5 expected below.
    DriveLocal::Item laudo = arquivo("f1", "Laudo.pdf", "P", "12345");
    laudo.modifiedTime = QStringLiteral("2024-07-10T13:00:00.000Z");
    laudo.webViewLink = QStringLiteral("https://view/f1");
    laudo.canEdit = false;
    laudo.shared = true;
    laudo.driveId = QStringLiteral("d1");
    DriveLocal::Item pastaSemData = pasta("f2", "Exames", "P");
    // An item without a date must give an invalid QDateTime, not the current time or an epoch.
    pastaSemData.modifiedTime.clear();
    pastaSemData.canDownload = false;
    DriveLocal::Item documento = arquivo("f3", "Receita", "P");
    documento.mimeType = QStringLiteral("application/vnd.google-apps.document");
    documento.modifiedTime = QStringLiteral("2024-01-02");
    documento.sharedWithMeTime = QStringLiteral("2024-01-01T00:00:00Z");
    documento.exportFormats = {{QStringLiteral("application/pdf"), QStringLiteral("pdf")},
                               {QStringLiteral("text/plain"), QStringLiteral("txt")}};
    for (const auto &it : {laudo, pastaSemData, documento})
        local.addItem(it);

    struct Esperado
    {
        const char *id, *titulo;
        qint64 tamanho;
        QDateTime modificado; // local time
        bool somenteLeitura, compartilhado, comigo, baixavel;
        const char *drive;
        int exportacoes;
    };
    // In the order of the sorted list, not in the order the items were added, because the loop
    // below walks both together.
    const Esperado esperados[] = {
        {"f2", "Exames", 0, QDateTime(), false, false, false, false, "", 0},
        {"f1", "Laudo.pdf", 5, QDateTime(QDate(2024, 7, 10), QTime(10, 0), Qt::LocalTime), true, true, false, true,
         "d1", 0},
        {"f3", "Receita", qint64(QByteArray("conteúdo").size()),
         QDateTime(QDate(2024, 1, 1), QTime(21, 0), Qt::LocalTime), false, false, true, true, "", 2},
    };

    TGDFileInfo *item = nullptr;
    ASSERT_EQ(cliente->FindFirst(item, QStringLiteral("P")), 0);
    ASSERT_EQ(local.received(QStringLiteral("list")).size(), 2);
    for (const Esperado &e : esperados) {
        ASSERT_NE(item, nullptr) << e.id;
        EXPECT_EQ(item->ID(), QString::fromLatin1(e.id));
        EXPECT_EQ(item->Title(), QString::fromLatin1(e.titulo)) << e.id;
        EXPECT_EQ(item->Size(), e.tamanho) << e.id;
        EXPECT_EQ(item->Modified(), e.modificado) << e.id;
        // Two QDateTime values are equal when they name the same instant, even in different zones,
        // so the comparison above would let a UTC value pass. An invalid date has no zone worth
        // checking.
        if (e.modificado.isValid()) {
            EXPECT_EQ(item->Modified().timeSpec(), Qt::LocalTime) << e.id;
        }
        EXPECT_EQ(item->ReadOnly(), e.somenteLeitura) << e.id;
        EXPECT_EQ(item->Shared(), e.compartilhado) << e.id;
        EXPECT_EQ(item->SharedWithMe(), e.comigo) << e.id;
        EXPECT_EQ(item->DriveID(), QString::fromLatin1(e.drive)) << e.id;
        EXPECT_EQ(item->ParentID(), QStringLiteral("P")) << e.id;
        EXPECT_EQ(item->IsDownloadable(), e.baixavel) << e.id;
        if (e.baixavel) {
            EXPECT_EQ(item->DownloadURL(), local.base() + QStringLiteral("/drive/v3/files/") + item->ID()
                                               + QStringLiteral("?alt=media"));
        }
        ASSERT_EQ(item->ExportFormatsCount(), e.exportacoes) << e.id;
        for (int i = 0; i < e.exportacoes; ++i)
            EXPECT_EQ(item->ExportExtension(i), i == 0 ? QStringLiteral(".pdf") : QStringLiteral(".txt"));
        // The item's text is its own object as the service wrote it, and nothing more.
        const QByteArray texto = item->JSONText();
        EXPECT_TRUE(texto.startsWith('{') && texto.endsWith('}')) << texto.constData();
        // Text holding more than one object would not parse. It would give an empty object here,
        // and the ID and name below would not match.
        const QJsonObject objeto = QJsonDocument::fromJson(texto).object();
        EXPECT_EQ(objeto.value(QLatin1String("id")).toString(), item->ID()) << texto.constData();
        EXPECT_EQ(objeto.value(QLatin1String("name")).toString(), item->Title()) << texto.constData();
        // The step to the next item is taken only between expected items. After the last one the
        // walk must end with -1, which is checked once the loop is over.
        if (&e != &esperados[std::size(esperados) - 1]) {
            ASSERT_EQ(cliente->FindNext(item), 0) << e.id;
        }
    }
    EXPECT_EQ(cliente->FindNext(item), -1);
}
