// The browser side of platform/Downloads.h: a file that the program has
// finished in the in-memory file system becomes a download named like the
// file. Module.lumivexOfferDownload is the one hook, set when lumivex.js
// loads; a page may wrap it from onRuntimeInitialized on. Outside a browser
// (the unit tests under node) the file just stays where it was written.
mergeInto(LibraryManager.library, {
  lumivex_offer_download__deps: ['$FS'],
  lumivex_offer_download__postset:
    "Module['lumivexOfferDownload'] = function(path) {" +
    "  if (typeof document === 'undefined') return;" +
    "  var bytes = FS.readFile(path);" +
    "  var name = path.replace(/^.*\\//, '');" +
    "  var type = /\\.png$/i.test(name) ? 'image/png' : 'application/octet-stream';" +
    "  var url = URL.createObjectURL(new Blob([bytes], { type: type }));" +
    "  var link = document.createElement('a');" +
    "  link.href = url; link.download = name; link.style.display = 'none';" +
    "  document.body.appendChild(link); link.click(); link.remove();" +
    "  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);" +
    "};",
  lumivex_offer_download: function(path) {
    Module['lumivexOfferDownload'](UTF8ToString(path));
  },
});
