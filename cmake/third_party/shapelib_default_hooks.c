/* shapelib's default file hooks, which gdal's copy of shapelib leaves out: plain C stdio on
   the file's own name, errors to standard error. SHPOpen and DBFOpen use them; the shape viewer
   opens its files through SHPOpenLL with hooks of its own. */
#include "shapefil.h"

#include <stdio.h>
#include <stdlib.h>

static SAFile sa_open(const char *name, const char *access)
{
    return (SAFile)fopen(name, access);
}

static SAOffset sa_read(void *p, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fread(p, (size_t)size, (size_t)count, (FILE *)file);
}

static SAOffset sa_write(void *p, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fwrite(p, (size_t)size, (size_t)count, (FILE *)file);
}

static SAOffset sa_seek(SAFile file, SAOffset offset, int whence)
{
    return (SAOffset)fseek((FILE *)file, (long)offset, whence);
}

static SAOffset sa_tell(SAFile file)
{
    return (SAOffset)ftell((FILE *)file);
}

static int sa_flush(SAFile file)
{
    return fflush((FILE *)file);
}

static int sa_close(SAFile file)
{
    return fclose((FILE *)file);
}

static int sa_remove(const char *name)
{
    return remove(name);
}

static void sa_error(const char *message)
{
    fprintf(stderr, "%s\n", message);
}

void SASetupDefaultHooks(SAHooks *hooks)
{
    hooks->FOpen = sa_open;
    hooks->FRead = sa_read;
    hooks->FWrite = sa_write;
    hooks->FSeek = sa_seek;
    hooks->FTell = sa_tell;
    hooks->FFlush = sa_flush;
    hooks->FClose = sa_close;
    hooks->Remove = sa_remove;
    hooks->Error = sa_error;
    hooks->Atof = atof;
}
