// A static server for one built folder and a browser, for the whole of a test file.
import { after, before } from "node:test";
import { launch, serve } from "./support.mjs";

export function servedBrowser(dir) {
  const fixture = {};
  before(async () => {
    fixture.server = await serve(dir);
    fixture.browser = await launch();
  });
  after(async () => {
    await fixture.browser?.close();
    fixture.server?.close();
  });
  return fixture;
}
