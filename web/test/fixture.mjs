// A static server for one built folder and a browser, for the whole of a test file. The pages a
// test leaves open, failing or not, are closed after it.
import { after, afterEach, before } from "node:test";
import { launch, serve } from "./support.mjs";

export function servedBrowser(dir) {
  const fixture = {};
  before(async () => {
    fixture.server = await serve(dir);
    fixture.browser = await launch();
  });
  afterEach(() => Promise.all(fixture.browser?.contexts().map((context) => context.close()) ?? []));
  after(async () => {
    await fixture.browser?.close();
    fixture.server?.close();
  });
  return fixture;
}
